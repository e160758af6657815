// Fixture trees for the tests over the real file system: a temporary
// directory to map as a drive, filled by the test and removed with the tree,
// and a digest of everything in it (names, kinds, modes, sizes, times, inodes,
// contents, link targets) to show that browsing left it exactly as it was.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct FixtureTree {
    std::filesystem::path root;

    FixtureTree() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brindlewick-selector-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root = pattern;
        // Readable by all, for the tests that run as an ordinary user.
        chmod(root.c_str(), 0755);
    }
    ~FixtureTree() {
        std::error_code error;
        // Undo any chmod 000 a test made, so that the tree can go.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root, std::filesystem::directory_options::skip_permission_denied, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error)) chmod(it->path().c_str(), 0755);
        }
        chmod(root.c_str(), 0755);
        std::filesystem::remove_all(root, error);
    }
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    std::string Path() const { return root.string(); }

    void Dir(const std::string& relative) const {
        std::filesystem::create_directories(root / relative);
    }
    void File(const std::string& relative, const std::string& content = "x") const {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << content;
    }
    void Link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_symlink(target, root / relative);
    }

    // One line per entry, depth first in name order, without following links.
    std::string Digest() const {
        std::ostringstream out;
        DigestDirectory(root, "", out);
        return out.str();
    }

private:
    static void DigestDirectory(const std::filesystem::path& dir, const std::string& relative,
                                std::ostringstream& out) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::filesystem::path path = dir / name;
            struct stat info {};
            lstat(path.c_str(), &info);
            out << relative << name << " mode=" << std::oct << info.st_mode << std::dec
                << " size=" << info.st_size << " mtime=" << info.st_mtim.tv_sec << "."
                << info.st_mtim.tv_nsec << " inode=" << info.st_ino;
            if (S_ISLNK(info.st_mode)) {
                out << " -> " << std::filesystem::read_symlink(path, error).string() << "\n";
            } else if (S_ISDIR(info.st_mode)) {
                out << "\n";
                DigestDirectory(path, relative + name + "/", out);
            } else {
                std::ifstream in(path, std::ios::binary);
                out << " data=" << std::string(std::istreambuf_iterator<char>(in), {}) << "\n";
            }
        }
    }
};

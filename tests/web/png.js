// Indexed PNG files as the native tests keep their goldens: palette numbers
// and the palette as 0xRRGGBB. Enough of PNG for those files (colour type 3,
// 1 to 8 bits a pixel, not interlaced), with Node's own zlib.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function chunks(data) {
    const out = [];
    for (let at = 8; at < data.length;) {
        const length = data.readUInt32BE(at);
        out.push({type: data.toString('latin1', at + 4, at + 8), body: data.subarray(at + 8, at + 8 + length)});
        at += 12 + length;
    }
    return out;
}

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the per-row filters; bytesPerPixel is 1 for every indexed depth.
function unfilter(raw, rowBytes, height) {
    const out = Buffer.alloc(rowBytes * height);
    for (let y = 0; y < height; ++y) {
        const type = raw[y * (rowBytes + 1)];
        const row = raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
        for (let i = 0; i < rowBytes; ++i) {
            const left = i > 0 ? out[y * rowBytes + i - 1] : 0;
            const up = y > 0 ? out[(y - 1) * rowBytes + i] : 0;
            const upLeft = y > 0 && i > 0 ? out[(y - 1) * rowBytes + i - 1] : 0;
            const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][type];
            if (predictor === undefined) throw new Error('bad PNG filter ' + type);
            out[y * rowBytes + i] = (row[i] + predictor) & 0xff;
        }
    }
    return out;
}

function readIndexedPng(path) {
    const data = fs.readFileSync(path);
    if (!data.subarray(0, 8).equals(SIGNATURE)) throw new Error(path + ': not a PNG');
    let width = 0, height = 0, depth = 0, palette = [];
    const idat = [];
    for (const {type, body} of chunks(data)) {
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            depth = body[8];
            if (body[9] !== 3 || body[12] !== 0) throw new Error(path + ': not an indexed, plain PNG');
        } else if (type === 'PLTE') {
            for (let i = 0; i + 2 < body.length; i += 3) palette.push((body[i] << 16) | (body[i + 1] << 8) | body[i + 2]);
        } else if (type === 'IDAT') {
            idat.push(body);
        }
    }
    const rowBytes = Math.ceil(width * depth / 8);
    const rows = unfilter(zlib.inflateSync(Buffer.concat(idat)), rowBytes, height);
    const pixels = new Uint8Array(width * height);
    const perByte = 8 / depth, mask = (1 << depth) - 1;
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const byte = rows[y * rowBytes + Math.floor(x / perByte)];
            const shift = 8 - depth * (x % perByte + 1);
            pixels[y * width + x] = (byte >> shift) & mask;
        }
    }
    return {width, height, palette, pixels};
}

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(buffer) {
    let c = 0xffffffff;
    for (const byte of buffer) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
}

// Writes palette numbers at the smallest depth that holds the palette.
function writeIndexedPng(path, {width, height, palette, pixels}) {
    const depth = palette.length <= 2 ? 1 : palette.length <= 4 ? 2 : palette.length <= 16 ? 4 : 8;
    const rowBytes = Math.ceil(width * depth / 8);
    const raw = Buffer.alloc((rowBytes + 1) * height);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const shift = 8 - depth * (x % (8 / depth) + 1);
            raw[y * (rowBytes + 1) + 1 + Math.floor(x * depth / 8)] |= pixels[y * width + x] << shift;
        }
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = depth;
    header[9] = 3;
    const plte = Buffer.alloc(palette.length * 3);
    palette.forEach((rgb, i) => plte.writeUIntBE(rgb, i * 3, 3));
    fs.writeFileSync(path, Buffer.concat([SIGNATURE, chunk('IHDR', header), chunk('PLTE', plte),
        chunk('IDAT', zlib.deflateSync(raw, {level: 9})), chunk('IEND', Buffer.alloc(0))]));
}

module.exports = {readIndexedPng, writeIndexedPng};

# Placeholder until the font generator lands: no generated font source yet.
set(FONT_SOURCE "")

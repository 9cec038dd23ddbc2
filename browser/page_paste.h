#pragma once

// In the browser: every paste into a line edit takes the system clipboard's text. Qt's plugin
// hears of that text only in the page's paste event, which the browser raises for Ctrl+V alone;
// Shift+Insert and the context menu's Paste read it through the browser's clipboard instead of
// pasting the page's own last copy. Where the browser refuses to read the clipboard, they paste
// that last copy, as before.
void installSystemPaste();

#pragma once

// A key event reads a modifier key's own modifier as the state before the key, as a desktop's
// window system reports it; a browser reports the state after it, so in the page the press of
// Alt reads as without Alt, and a menu bar never hears Alt pressed alone: the menus cannot be
// reached from the keyboard. Gives the press the state a desktop gives it, for the whole
// application.
void reportAltAsOnTheDesktop();

// A popup menu closed by a click leaves the browser's keyboard with no window until the next
// click into the page (Qt's wasm plugin activates no window when the popup goes): the window
// the menu belongs to is made active again and its focus widget takes the keys.
void keepKeysAfterMenus();

#pragma once

// A key event reads a modifier key's own modifier as the state before the key, as a desktop's
// window system reports it; a browser reports the state after it, so in the page the press of
// Alt reads as without Alt, and a menu bar never hears Alt pressed alone: the menus cannot be
// reached from the keyboard. Gives the press the state a desktop gives it, for the whole
// application.
void reportAltAsOnTheDesktop();

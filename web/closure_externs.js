// Names Qt's JavaScript library uses that the closure compiler would otherwise reject: Qt 6.4
// refers to emscripten's Asyncify object in functions the program never calls without it.
/** @suppress {duplicate} */
var Asyncify;

#include "display/display.h"

// Usable before InitDisplay, so loaders and tools that never open a display pack 565.
PackRgbFn PackRgb = PackRgb565;

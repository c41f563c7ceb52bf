/*
 * Defines the run's shared settings, starting from their in-class defaults.
 */
#include "core/settings.h"

AppSettings app_settings;
DebugOptions debug_options;

const char* const kWindowTitle = "Kestrel - a flight over a floating island, by the Kestrel team";

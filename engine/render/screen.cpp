#include "engine/render/screen.h"

#include "engine/render/screen_settings.h"  // the window's settings are declared in every run

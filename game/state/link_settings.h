#pragma once
// The pages the menus open (settings.json): each a page under the assets folder
// ("pages/about.html") or an http(s) address. They default to "": they are written in the file
// only, never in code.
#include <string>

#include "engine/platform/settings.h"

namespace game::settings {

using engine::settings::Setting;

inline const Setting<std::string> store_page{"links.store_page", "", "this game's page in the store (RATE US)"};
inline const Setting<std::string> developer_page{"links.developer_page", "", "the developer's page (MORE GAMES)"};
inline const Setting<std::string> privacy_policy{"links.privacy_policy", "", "the privacy-policy page"};

}  // namespace game::settings

/*
 * Fills one popup row from three strings, skipping any part whose widget is not set, so a reused
 * row can keep its icon and info.
 */
#include "hud/popup_item_controller.h"

#include "engine/image.h"
#include "engine/text.h"

void PopupItemController::SetItemUi(const std::string& _level, const std::string& _info,
                                    const std::string& _icon) {
    if (!_icon.empty() && icon != nullptr) icon->sprite = _icon;
    if (!_info.empty() && info != nullptr) info->text = _info;
    if (level != nullptr) level->text = _level;
}

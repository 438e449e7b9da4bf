/*
 * Creates and clears the item objects of gallery views. A request without content or with an
 * unknown template is logged and gives null before any object is made.
 */
#include "hud/gallery_items.h"

#include <vector>

#include "core/h_debug.h"

void GalleryItems::Clear(engine::World& world, engine::GameObject* content) {
    if (content == nullptr) return;
    std::vector<engine::GameObject*> items;
    // Collected first, so that destroying does not disturb the walk over the children. Items
    // already marked are skipped, since they stay until the end of the frame.
    for (const auto& child : content->children())
        if (!child->isDestroyed()) items.push_back(child.get());
    for (engine::GameObject* item : items) world.destroy(item);
}

engine::GameObject* GalleryItems::MakeObject(engine::World& world, const std::string& itemTemplate,
                                             engine::GameObject* content,
                                             std::string_view caller) {
    if (content == nullptr) {
        Refuse(caller, "the gallery has no content to hold its items");
        return nullptr;
    }
    if (!world.hasTemplate(itemTemplate)) {
        Refuse(caller, "no item template \"" + itemTemplate + "\"");
        return nullptr;
    }
    return world.instantiate(itemTemplate, content);
}

void GalleryItems::Refuse(std::string_view caller, const std::string& why) {
    HDebug::Log(caller, why);
}

#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/world.h"

// The items of a gallery view: made from the gallery's item template under its content, and
// removed all at once when the view hides.
class GalleryItems {
  public:
    // A new item under `content` and its controller T, or null (logged under `caller`) when the
    // gallery has no content, the template is unknown or it carries no T.
    template <class T>
    static T* Make(engine::World& world, const std::string& itemTemplate,
                   engine::GameObject* content, std::string_view caller) {
        engine::GameObject* item = MakeObject(world, itemTemplate, content, caller);
        if (item == nullptr) return nullptr;
        if (T* controller = item->getComponentInChildren<T>(true)) return controller;
        Refuse(caller, "the item template \"" + itemTemplate + "\" has no item controller");
        world.destroy(item);
        return nullptr;
    }
    // Destroys every child of `content` (at the end of the frame; they leave the view at once).
    static void Clear(engine::World& world, engine::GameObject* content);

  private:
    static engine::GameObject* MakeObject(engine::World& world, const std::string& itemTemplate,
                                          engine::GameObject* content, std::string_view caller);
    static void Refuse(std::string_view caller, const std::string& why);
};

/*
 * Classifies a screen as phone or tablet by its height-to-width ratio, taking the current world's
 * screen when no size is given.
 */
#include "core/device_settings_manager.h"

#include "engine/screen.h"
#include "engine/world.h"

ENUM_Device_Type DeviceSettingsManager::GetDeviceType() {
    engine::World* world = engine::World::current();
    if (world == nullptr) return ENUM_Device_Type::Tablet;
    const engine::Screen& screen = engine::Screen::of(*world);
    return GetDeviceType(screen.width, screen.height);
}

ENUM_Device_Type DeviceSettingsManager::GetDeviceType(int width, int height) {
    if (width <= 0) return ENUM_Device_Type::Tablet;
    // 1080 x 2400 gives about 2.22, a phone; 1536 x 2048 gives 1.33, a tablet.
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    return ratio > kPhoneRatio ? ENUM_Device_Type::Phone : ENUM_Device_Type::Tablet;
}

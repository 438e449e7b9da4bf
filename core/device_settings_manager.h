#pragma once

#include "core/enum_device_type.h"

// Tells a phone from a tablet by the shape of the screen.
class DeviceSettingsManager {
  public:
    // Above this height-to-width ratio a screen is a phone's.
    static constexpr float kPhoneRatio = 1.8f;

    // The current world's screen; a tablet without a world.
    static ENUM_Device_Type GetDeviceType();
    // Phone when height / width, as floats, is above 1.8; a tablet otherwise (a zero width too).
    static ENUM_Device_Type GetDeviceType(int width, int height);
};

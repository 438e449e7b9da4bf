#pragma once

// The shape of the device's screen, as the banner layout tells them apart.
enum class ENUM_Device_Type : int {
    Tablet = 0,
    Phone = 1,
};

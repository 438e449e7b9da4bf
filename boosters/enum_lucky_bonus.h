#pragma once

// Prize codes of the lucky wheel. The values are fixed: the helicopter and the tour pay by them and
// the wheel's prize slots are laid out by them.
enum class ENUM_luckyBonus {
    _start = -1,
    _4h = 0,
    _x4Cars = 32,
    _20Diamond = 46,
    _2Day = 47,
    _earning5x = 56,
    _1Day = 65,
    _150s = 73,
    _bike = 100,
    _3Diamond = 150,
};

#pragma once

#include <string>

// One step of the guided tour.
struct STRUCT_tutorial {
    int id = 0;             // step number, set at load to the row's position + 1
    int next_id = 0;        // 0 ends a chain of steps; any other value: the chain goes on
    int trigger_type = 0;   // 4: shown as soon as it is current; else at level trigger_value
    int trigger_value = 0;  // the player level at which the step is shown
    int guide_type = 0;     // how the step is presented
    std::string dec;        // the guide's text
    int charPos = 0;        // -1: the driver panel; 0 to 2: the guide figure's position

    template <class V>
    void visitFields(V&& visit) {
        visit("id", id);
        visit("next_id", next_id);
        visit("trigger_type", trigger_type);
        visit("trigger_value", trigger_value);
        visit("guide_type", guide_type);
        visit("dec", dec);
        visit("charPos", charPos);
    }
};

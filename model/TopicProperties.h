#pragma once
// The numbered format properties of a topic, which the format commands send through the sheet to every
// selected topic and the undo history replays through the same set-property operation.
#include <cstdint>

enum TopicProperty : int32_t {
    TOPIC_PROP_FACE = 1,            // NUL-terminated face name
    TOPIC_PROP_SIZE = 2,            // points
    TOPIC_PROP_SIZE_UP = 3,         // two points larger, up to 150
    TOPIC_PROP_SIZE_DOWN = 4,       // two points smaller, down to 2
    TOPIC_PROP_ALIGNMENT = 5,       // 0 left, 1 centre, 2 right
    TOPIC_PROP_BOLD = 6,
    TOPIC_PROP_ITALIC = 7,
    TOPIC_PROP_UNDERLINE = 8,
    TOPIC_PROP_STRIKE_OUT = 9,
    TOPIC_PROP_OUTLINE_COLOR = 10,
    TOPIC_PROP_FILL_COLOR = 11,
    TOPIC_PROP_TRANSPARENT = 12,    // the label's background
    TOPIC_PROP_BACK_COLOR = 13,     // the label's background
    TOPIC_PROP_TEXT_COLOR = 14,
    TOPIC_PROP_OUTLINE_WIDTH = 101,
    TOPIC_PROP_OUTLINE_STYLE = 102,
    TOPIC_PROP_FILL_PATTERN = 104,
    TOPIC_PROP_BULLETS = 106,
    TOPIC_PROP_GRADIENT = 107,      // pointer to the five values of a gradient block
    TOPIC_PROP_NO_FILL = 109,
    TOPIC_PROP_ORIENTATION = 110,   // a rotate or flip command, replayed as the orientation state
};

// The range of point sizes the size steps keep to.
inline constexpr int32_t kMinPointSize = 2;
inline constexpr int32_t kMaxPointSize = 150;
inline constexpr int32_t kPointSizeStep = 2;

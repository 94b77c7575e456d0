#pragma once
// Key codes delivered to keyboard listeners.
//
// The numbers are fixed: game code compares them as plain ints (6 is the
// device back key, 10 is Return). Escape and the device back key share one
// code, as do Return and Enter (keypad Enter included). Left and right
// Shift, Ctrl and Alt are not told apart: either key of a pair sends the one
// code. Keys without a code here are not delivered (the host drops them).

namespace engine {

enum class KeyCode : int {
    NONE = 0,

    BACK = 6,
    ESCAPE = 6,
    BACKSPACE = 7,
    TAB = 8,
    ENTER = 10,
    RETURN = 10,
    CAPS_LOCK = 11,
    SHIFT = 12,
    CTRL = 14,
    ALT = 16,
    MENU = 18,

    INSERT = 20,
    HOME = 21,
    PAGE_UP = 22,
    DELETE = 23,
    END = 24,
    PAGE_DOWN = 25,
    LEFT_ARROW = 26,
    RIGHT_ARROW = 27,
    UP_ARROW = 28,
    DOWN_ARROW = 29,

    F1 = 31, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,  // 31..42

    SPACE = 50,
    MINUS = 51,
    EQUAL = 52,
    COMMA = 53,
    PERIOD = 54,
    SLASH = 55,

    DIGIT_0 = 60, DIGIT_1, DIGIT_2, DIGIT_3, DIGIT_4,  // 60..64
    DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9,       // 65..69

    A = 70, B, C, D, E, F, G, H, I, J, K, L, M,  // 70..82
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z,       // 83..95
};

// The letter key for 'a'..'z' or 'A'..'Z', the digit key for '0'..'9',
// NONE for anything else. For hosts mapping their own key symbols.
constexpr KeyCode keyCodeForCharacter(char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_0) + (c - '0'));
    return KeyCode::NONE;
}

}  // namespace engine

#pragma once
// Swaps the text of one number for the life of the object, as a damaged or
// edited text table would give it.

#include "foundation/TextTable.h"

class TextOverride {
public:
    TextOverride(TextId id, const char* text) : _number(textNumber(id))
    {
        TextTable::getText(id);  // loads the table and the slot's own copy first
        _saved = g_textCache[_number];
        g_textCache[_number] = text;
    }
    ~TextOverride() { g_textCache[_number] = _saved; }
    TextOverride(const TextOverride&) = delete;
    TextOverride& operator=(const TextOverride&) = delete;

private:
    int _number;
    const char* _saved = nullptr;
};

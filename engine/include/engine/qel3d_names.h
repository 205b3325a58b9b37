// qel3d_names.h - names of enumerated values, and text forms of colours.
//
// A name table lists the internal names of all values first, then one user
// name per value in the same order, then a terminating entry with an empty
// name whose value is the table's fallback. Tables are static and shared by
// all graphs; their user names may be localised once per process.
//
// Colours are Windows colour values 0x00BBGGRR (red in the low byte), or -1
// for none ("(Automatic)"). A colour has a name when it equals an entry of
// the colour table exactly; otherwise its text form is "#rrggbb".
#pragma once

struct Qel3dEnumName {
    int         value;      // the enumerated value
    const char* name;       // static or in the localisation pool; "" ends the table
    int         string_id;  // id of the localised user name, 0 for none
};

// The name table of an enumerated type (6, 13, 64 .. 84), NULL for a type
// without one.
const Qel3dEnumName* Qel3dTypeEnumNames(int type);
// The name table of a resource's type (bits 8 to 15 of the id), or NULL.
const Qel3dEnumName* Qel3dResourceEnumNames(int id);

// Entry `index` of the colour table: 0 is "(Automatic)" (-1), then the
// named colours in the table's order (the order the property pages list
// them in). Its static name, its value in *color (when not NULL); NULL for
// an index outside the table.
const char* Qel3dColorTableEntry(int index, int* color);

// Name of the first colour-table entry with exactly this value ("Black" for
// 0, "(Automatic)" for -1), or "" when none has it. Points into a static
// table.
const char* Qel3dColorToName(int color);

// Writes "#rrggbb" (lower-case hex) into buffer, "" for -1; buffer must hold
// 8 characters. Returns buffer (NULL for a NULL buffer).
char* Qel3dColorToHex(int color, char* buffer);

// Parses any colour text: "" (-1), a colour name (case ignored), "#" with
// 3, 6 or 12 hex digits, or a hex number beginning with the digit 0 taken
// as the value itself. 1 and *color set on success; 0 and *color untouched
// otherwise.
int Qel3dNameToColor(const char* text, int* color);

// As Qel3dNameToColor, but only "" and the "#" forms.
int Qel3dHexToColor(const char* text, int* color);

// Text forms of resource values, by resource type (bits 8 to 15 of an id).
// Reads text as a value of the type into out, which is the type's slot: an
// int, a double, or a pointer to the new structure of a pointer type (the
// caller owns it; free with Qel3dFreeValueText). With allocate, an int or
// double is stored in new memory whose address goes into out. Answers the
// value's size; 1 with NULL stored for an empty text of a pointer type; 0
// when the text is no value of the type or the type has no text form.
int Qel3dReadValueText(int type, const char* text, void* out, int allocate);
// Writes the value in the slot `value` points at (as for the reader) into
// a new text in *text, freed by the caller with free(). Answers its length;
// -1 with *text NULL for a type without a writer or a value the type
// cannot hold.
int Qel3dWriteValueText(int type, char** text, const void* value);
// Frees a value Qel3dReadValueText made: a structure of a pointer type or
// an allocated number. NULL is ignored.
void Qel3dFreeValueText(int type, void* value);

// qel3d_names.h - names and text forms of colours.
//
// Colours are Windows colour values 0x00BBGGRR (red in the low byte), or -1
// for none ("(Automatic)"). A colour has a name when it equals an entry of
// the colour table exactly; otherwise its text form is "#rrggbb".
#pragma once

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

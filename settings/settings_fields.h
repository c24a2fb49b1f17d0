// The layout of the settings record in one table: per field its name,
// place, encoding, tables, default and validation rule.  The defaults,
// validation, layout fingerprint and description, migration and field
// comparisons all read it.
#pragma once

#include "settings/option_catalogue.h"
#include "settings/settings_record.h"

enum class FieldKind : BYTE {
    Option,  // an index into `options`, one byte (four for BarcodeAreaDefinition)
    Number,  // a big-endian number: u32, u16, or i32 when signed
    Text,    // zero-terminated UTF-8 in a fixed field
    Raw,     // bytes that only the render plug-in interprets
};

enum class FieldRule : BYTE {
    None,             // any value is kept
    BelowCount,       // index below the table's count, else its default index
    Range,            // minimum to maximum, else the default value
    TextEnds,         // last byte zero, else the default text
    PageSize,         // a paper below 29, or 29 with a valid custom size; else the locale paper
    TargetPaperSize,  // a paper below 30, or 30 with a valid custom size; else Auto
};

struct FieldInfo {
    const char* name;
    WORD offset;  // from byte 0 of the record
    WORD size;    // of one element
    WORD count;   // of elements
    FieldKind kind;
    WORD scale;                         // of a number: 1000 for lengths in 1/1000 mm, else 1; 0 for other kinds
    bool isSigned;                      // a signed number, or a zero-terminated text
    const OptionTable* options;         // option fields, RedirectToQueue and the colour profiles
    const NumericOptionTable* numeric;  // numbers that are PPD options
    const TextFieldTable* text;         // texts with a job-comment keyword or default text
    LONGLONG defaultValue;              // the default index of an option, the default of a number
    FieldRule rule;
    DWORD below;       // BelowCount, PageSize, TargetPaperSize: the table's count
    LONGLONG minimum;  // Range
    LONGLONG maximum;

    constexpr size_t Length() const { return static_cast<size_t>(size) * count; }
};

extern const FieldInfo kSettingsFields[kSettingsFieldCount];

inline const FieldInfo& GetFieldInfo(FieldId id) { return kSettingsFields[FieldIndex(id)]; }

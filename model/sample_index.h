// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of the sample tasks (examples/index.tsv): one line per task
// file with its field, figures, orientation mode, the number of solutions the
// program finds, how long that takes, one-line Russian and English
// descriptions and where the number comes from. The generator of the samples
// writes it, the sample chooser and the tests read it.
#pragma once

#include <string>
#include <vector>

namespace model {

inline constexpr const char *kSampleIndexName = "index.tsv";

// What solving the task gives.
enum class SampleResult
{
    Exact,   // the search ends with `solutions` solutions
    Limit,   // the search stops at the solution limit (10000)
    Refused, // the feasibility check refuses the task
    Exists,  // a filling exists; the first one is found quickly, all of them are not
};

// How long the full solve takes on an ordinary desktop (one thread, optimised build).
enum class SampleSpeed
{
    Instant, // well under a second
    Seconds, // a few seconds
    Minute,  // up to a minute or so
};

// Whether the tests count the solutions once more with their own independent
// counter (on top of running the solver itself).
enum class SampleCheck
{
    None,      // too large for it (or not an exact count)
    Tests,     // in every test run
    LongTests, // only with the long tests (a minute or more under the sanitizers)
};

// The three groups of the chooser.
enum class SampleFamily
{
    Flat,
    Space,
    OverLimit, // more fillings than the program keeps
};

struct SampleEntry
{
    std::string file;                    // file name in the samples folder
    int sizeX = 0, sizeY = 0, sizeZ = 0; // box of the field
    int cells = 0;                       // field cells
    int figures = 0;
    int rotation = 2; // orientation mode stored in the file
    SampleResult result = SampleResult::Exact;
    int solutions = 0; // exact count; the limit; 0 when refused; 1 when it exists
    SampleSpeed speed = SampleSpeed::Instant;
    SampleCheck check = SampleCheck::None;
    std::string nameRu, descriptionRu;
    std::string nameEn, descriptionEn;
    std::string published; // the count in the literature's own convention, or empty
    std::string source;    // where the count comes from and how it was converted (English)
};

SampleFamily FamilyOf(const SampleEntry &entry);

// The catalogue as text: a comment line, the column names, one line per entry.
// Texts must not contain tabs or line breaks.
std::string FormatSampleIndex(const std::vector<SampleEntry> &entries);

// Parses the text written by FormatSampleIndex. On failure returns false with a
// message naming the line; `entries` then holds the lines read before it.
bool ParseSampleIndex(const std::string &text, std::vector<SampleEntry> *entries,
                      std::string *error);

// Reads and parses the catalogue file (no message box).
bool ReadSampleIndex(const std::string &path, std::vector<SampleEntry> *entries,
                     std::string *error);

} // namespace model

// SPDX-License-Identifier: GPL-3.0-or-later
// The shorthand the catalogue tables are written in: counts, speeds, texts and
// the function that turns one table row into a Puzzle.
#pragma once

#include "app/examples/catalog.h"

#include <string>
#include <utility>

namespace examples {

struct Count
{
    model::SampleResult result;
    int solutions;
};
constexpr Count Exact(int n)
{
    return {model::SampleResult::Exact, n};
}
inline constexpr Count kLimit = {model::SampleResult::Limit, 10000};
inline constexpr Count kRefused = {model::SampleResult::Refused, 0};
inline constexpr Count kExists = {model::SampleResult::Exists, 1};

inline constexpr model::SampleSpeed kInstant = model::SampleSpeed::Instant;
inline constexpr model::SampleSpeed kSeconds = model::SampleSpeed::Seconds;
inline constexpr model::SampleSpeed kMinute = model::SampleSpeed::Minute;

// Who counts the solutions again besides the solver.
inline constexpr model::SampleCheck kNoCheck = model::SampleCheck::None;
inline constexpr model::SampleCheck kTests = model::SampleCheck::Tests;
inline constexpr model::SampleCheck kLongTests = model::SampleCheck::LongTests;

struct Texts
{
    const char *nameRu, *descriptionRu, *nameEn, *descriptionEn;
};

// Where the count comes from: the published count in its own convention (or
// empty) and the explanation.
struct Source
{
    const char *published, *text;
};

inline Puzzle Make(const char *file, Shape field, std::vector<Shape> figures, int rotation,
                   Count count, model::SampleSpeed speed, model::SampleCheck check, Texts texts,
                   Source source)
{
    Puzzle p;
    p.field = Normalized(std::move(field));
    for (Shape &f : figures)
        p.figures.push_back(Normalized(std::move(f)));
    model::SampleEntry &e = p.entry;
    e.file = std::string(file);
    e.rotation = rotation;
    e.result = count.result;
    e.solutions = count.solutions;
    e.speed = speed;
    e.check = check;
    e.nameRu = std::string(texts.nameRu);
    e.descriptionRu = std::string(texts.descriptionRu);
    e.nameEn = std::string(texts.nameEn);
    e.descriptionEn = std::string(texts.descriptionEn);
    e.published = std::string(source.published);
    e.source = std::string(source.text);
    return p;
}

std::vector<Puzzle> FlatPuzzles();
std::vector<Puzzle> SpacePuzzles();

} // namespace examples

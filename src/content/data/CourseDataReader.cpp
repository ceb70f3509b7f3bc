/*
 * Turns the parsed segment JSON into a CourseData: slots that hold segments, and leans that weigh
 * the shapes of those segments. ReadCourse works from the outside in, giving each entry an
 * EntryReader and a text that says where it stands, and ReadSegment and ReadStretch fill in the
 * values. Ground is read before whatever stands on it, because coins and hurdles are checked
 * against its length and height. Leans come last, since each is tested against the finished slots.
 * The code after a check relies on EntryReader::Fail not returning, so the first fault ends the
 * reading.
 */
#include "content/data/CourseDataReader.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

// A list member that may be empty, of at most `most` entries.
const Json& Array(EntryReader& e, std::string_view name, size_t most) {
    // The type is settled before the count, because size() of a Json also answers for other types:
    // 0 for null, the number of members for an object. Callers get a reference, not a copy, so the
    // document must outlive their use of it.
    const Json& v = e.Member(name);
    if (!v.is_array()) e.Fail(fmt::format(": \"{}\" must be a list, not {}", name, Describe(v)));
    if (v.size() > most)
        e.Fail(fmt::format(": \"{}\" has {} entries; keep it to at most {}", name, v.size(), most));
    return v;
}

GroundStretch ReadStretch(const Json& j, const std::string& file, const std::string& where,
                          const CourseLimits& limits) {
    EntryReader e(j, file, where);
    GroundStretch s;
    const std::string kind = e.Text("kind");
    if (kind == "flat") {
        s.kind = StretchKind::Flat;
    } else if (kind == "mud") {
        s.kind = StretchKind::Mud;
    } else if (kind == "up") {
        s.kind = StretchKind::Up;
    } else if (kind == "down") {
        s.kind = StretchKind::Down;
    } else {
        e.Fail(fmt::format(": \"kind\" is \"{}\"; use \"flat\", \"mud\", \"up\" or \"down\"", kind));
    }
    s.length = e.Float("length", 0.0f, true);
    // Only ramps ask for an angle, in degrees. On flat or mud ground the member is never asked
    // for, which leaves it to OnlyKnown, and s.angle keeps its default.
    if (s.kind == StretchKind::Up || s.kind == StretchKind::Down) {
        s.angle = e.Float("angle", 0.0f);
        e.Within("angle", s.angle, {limits.minRampAngle, limits.maxRampAngle});
    }
    e.OnlyKnown();
    return s;
}

// Both ends are compared without any slack, and from may equal to. On 10 units of ground 2 to 10
// passes, while 6 to 4 and 9 to 10.5 fail.
void CheckSpan(const EntryReader& e, float from, float to, float length) {
    if (from < 0.0f || to > length || from > to) {
        e.Fail(fmt::format(" runs from {} to {}; keep it within the segment, 0 to {}, with from <= to", from,
                           to, length));
    }
}

// Reads one segment in a fixed order: the ground, then coins and hurdles, then the total of coins.
// The checks of the later parts ask seg for its length and heights, so every stretch must be in
// place before them.
SegmentData ReadSegment(const Json& j, const std::string& file, const std::string& where,
                        const CourseLimits& limits) {
    EntryReader e(j, file, where);
    SegmentData seg;
    seg.name = e.Text("name");
    const Json& ground = e.List("ground");
    for (size_t i = 0; i < ground.size(); ++i) {
        seg.ground.push_back(
            ReadStretch(ground[i], file, fmt::format("{} ground stretch {}", where, i + 1), limits));
    }
    const float length = seg.Length();
    // The slack of 1e-4 absorbs rounding in a length made up of several stretches. With the
    // default limits 7.99995 still counts as 8 units, while 7.99 fails.
    if (length < limits.minSegmentLength - 1e-4f || length > limits.maxSegmentLength + 1e-4f) {
        e.Fail(fmt::format(": the ground is {} units long; make it {} to {} units", length,
                           limits.minSegmentLength, limits.maxSegmentLength));
    }

    const Json& lines = Array(e, "coinLines", limits.maxCoinGroups);
    for (size_t i = 0; i < lines.size(); ++i) {
        EntryReader c(lines[i], file, fmt::format("{} coin line {}", where, i + 1));
        CoinLine line;
        line.from = c.Float("from", 0.0f);
        line.to = c.Float("to", 0.0f);
        // The lower bound keeps the spacing well away from zero, where a short line would already
        // hold a huge number of coins.
        line.spacing = c.Float("spacing", limits.minCoinSpacing);
        line.height = c.Float("height", 0.0f, false, limits.maxCoinHeight);
        c.OnlyKnown();
        CheckSpan(c, line.from, line.to, length);
        seg.coinLines.push_back(line);
    }

    const Json& arcs = Array(e, "coinArcs", limits.maxCoinGroups);
    for (size_t i = 0; i < arcs.size(); ++i) {
        EntryReader c(arcs[i], file, fmt::format("{} coin arc {}", where, i + 1));
        CoinArc arc;
        arc.from = c.Float("from", 0.0f);
        arc.to = c.Float("to", 0.0f);
        // An arc has at least two coins, and the upper limit holds for this arc alone; the total
        // over all lines and arcs is checked at the end.
        arc.count = c.Int("count", 2, limits.maxArcCoins);
        arc.height = c.Float("height", 0.0f, false, limits.maxCoinHeight);
        arc.peak = c.Float("peak", 0.0f, false, limits.maxCoinHeight);
        c.OnlyKnown();
        CheckSpan(c, arc.from, arc.to, length);
        seg.coinArcs.push_back(arc);
    }

    // A place is its z, or a pair [z, z2] of a double hurdle: the same kind stands at both.
    const Json& hurdles = Array(e, "hurdles", limits.maxHurdlePlaces);
    // Checks one z and returns it, or fails. Single hurdles and both halves of a double go through
    // here, so each has its own level ground; i serves only to number the place in messages.
    auto levelPlace = [&](size_t i, const Json& value) {
        if (!value.is_number()) {
            e.Fail(fmt::format(": hurdle place {} must be a number (its z) or a pair of them, not {}", i + 1,
                               Describe(value)));
        }
        const std::optional<float> place = FloatOf(value);
        if (!place) e.Fail(fmt::format(": hurdle place {} is out of range", i + 1));
        const float z = *place;
        const float half = limits.hurdleFootprint;
        // Written as "not inside" so that a NaN, for which every comparison is false, fails too.
        // With the default footprint of 0.3, z 0.2 fails and z 1 passes. This stands before the
        // height lookups so that they stay within the segment.
        if (!(z - half >= 0.0f && z + half <= length)) {
            e.Fail(fmt::format(
                ": hurdle place {} at z {} needs {} units of ground on each side; keep it within 0 "
                "to {}",
                i + 1, z, half, length));
        }
        const float h = seg.HeightAt(z);
        const GroundStretch& under = seg.StretchAt(z);
        // The kind under z is not enough, as the footprint may reach onto a neighbouring ramp.
        // With flat ground up to z 4 and a 10 degree ramp after it, z 3.9 is on the flat, but its
        // far edge at 4.2 is about 0.035 higher, so it fails.
        const bool level = under.kind == StretchKind::Flat || under.kind == StretchKind::Mud;
        if (!level || std::fabs(seg.HeightAt(z - half) - h) > 1e-4f ||
            std::fabs(seg.HeightAt(z + half) - h) > 1e-4f) {
            e.Fail(fmt::format(
                ": hurdle place {} at z {} is not on level ground; move it onto a flat stretch", i + 1, z));
        }
        return z;
    };
    for (size_t i = 0; i < hurdles.size(); ++i) {
        if (hurdles[i].is_array()) {
            if (hurdles[i].size() != 2)
                e.Fail(fmt::format(": hurdle place {} is a list of {}; a double hurdle is a pair [z, z2]",
                                   i + 1, hurdles[i].size()));
            const float z = levelPlace(i, hurdles[i][0]);
            const float z2 = levelPlace(i, hurdles[i][1]);
            // The order within the pair matters: with the default limits [2, 3.5] has a gap of 1.5
            // and passes, while [3.5, 2] gives -1.5 and fails. Heights are compared as well,
            // because two flat stretches may lie at different levels.
            if (!(z2 - z >= limits.minTwinGap) || z2 - z > limits.maxTwinGap ||
                std::fabs(seg.HeightAt(z2) - seg.HeightAt(z)) > 1e-4f) {
                e.Fail(
                    fmt::format(": the double hurdle {} runs from z {} to {}; put the second {} to {} units "
                                "after the first, at the same height",
                                i + 1, z, z2, limits.minTwinGap, limits.maxTwinGap));
            }
            // hurdles and hurdleTwins run in parallel and must grow together. The twin entry is
            // the distance to the second hurdle, not its z, and 0 marks a single one: [2, 3.5] is
            // stored as 2 and 1.5.
            seg.hurdles.push_back(z);
            seg.hurdleTwins.push_back(z2 - z);
        } else {
            seg.hurdles.push_back(levelPlace(i, hurdles[i]));
            seg.hurdleTwins.push_back(0.0f);
        }
    }
    // Lines of close coins add up too; every coin is an object of the scene.
    if (const size_t coins = seg.CoinPositions().size(); coins > limits.maxSegmentCoins) {
        e.Fail(fmt::format(": it holds {} coins; keep it to at most {}", coins, limits.maxSegmentCoins));
    }
    e.OnlyKnown();
    return seg;
}

// Expects course.slots to be complete, as the lean is tested against every slot in it.
LeanData ReadLean(const Json& j, const std::string& file, const std::string& where, const CourseData& course,
                  const CourseLimits& limits) {
    EntryReader e(j, file, where);
    LeanData lean;
    lean.name = e.Text("name");
    lean.weight = e.Float("weight", 0.0f, true, limits.maxLeanWeight);
    lean.climb = e.Float("climb", 0.0f, false, limits.maxLeanWeight);
    lean.level = e.Float("level", 0.0f, false, limits.maxLeanWeight);
    lean.descent = e.Float("descent", 0.0f, false, limits.maxLeanWeight);
    e.OnlyKnown();
    // Every slot must keep something to draw under every lean.
    for (const SlotData& slot : course.slots) {
        // Single shape weights may be 0 as long as one segment of the slot ends up above 0. A slot
        // without segments would fail here under any lean, but ReadCourse has already refused it.
        const bool any = std::any_of(slot.segments.begin(), slot.segments.end(),
                                     [&](const SegmentData& s) { return lean.WeightOf(s.Shape()) > 0.0f; });
        if (!any) {
            e.Fail(fmt::format(
                " (\"{}\") gives no weight to any segment of slot \"{}\"; weigh one of the shapes "
                "its segments have",
                lean.name, slot.name));
        }
    }
    return lean;
}

}  // namespace

CourseData ReadCourse(const Json& root, const std::string& file, const CourseLimits& limits) {
    EntryReader top(root, file, "the file");
    const Json& slots = top.List("slots");
    // Leans are optional, and null stands for a missing member. It is asked for here, long before
    // it is used, so that OnlyKnown on the next line counts the name as known.
    const Json* leans = top.Has("leans") ? &Array(top, "leans", EntryReader::kMaxListEntries) : nullptr;
    top.OnlyKnown();

    CourseData course;
    for (size_t s = 0; s < slots.size(); ++s) {
        const std::string where = fmt::format("slot {}", s + 1);
        EntryReader e(slots[s], file, where);
        SlotData slot;
        slot.name = e.Text("name");
        slot.colour = e.Colour("colour");
        // A slot without this member keeps an empty list, while a list that is present but empty
        // is a fault. Whether the Ids exist is not decided here, since that takes the hurdles
        // file.
        if (e.Has("hurdleKinds")) {
            const Json& kinds = Array(e, "hurdleKinds", EntryReader::kMaxListEntries);
            for (size_t k = 0; k < kinds.size(); ++k) {
                if (!kinds[k].is_number_integer())
                    e.Fail(fmt::format(": hurdle kind {} must be a hurdle Id, not {}", k + 1,
                                       Describe(kinds[k])));
                slot.hurdleKinds.push_back(kinds[k].get<int32_t>());
            }
            if (slot.hurdleKinds.empty()) e.Fail(": \"hurdleKinds\" is empty; list some Ids or leave it out");
        }
        const Json& segments = Array(e, "segments", EntryReader::kMaxListEntries);
        if (segments.empty()) e.Fail(" has no segments; add one or remove the slot");
        // Runs before the segments are read, so a fault among the slot's own members is reported
        // ahead of one inside a segment.
        e.OnlyKnown();
        for (size_t i = 0; i < segments.size(); ++i) {
            slot.segments.push_back(
                ReadSegment(segments[i], file, fmt::format("{} segment {}", where, i + 1), limits));
        }
        course.slots.push_back(std::move(slot));
    }
    if (leans != nullptr) {
        for (size_t i = 0; i < leans->size(); ++i)
            course.leans.push_back(
                ReadLean((*leans)[i], file, fmt::format("lean {}", i + 1), course, limits));
    }
    return course;
}

}  // namespace hh

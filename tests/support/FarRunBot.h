#pragma once
// The autoplay bot on a headless game, set to play one run that turns back far out (into segments
// laid while it runs), its run line thrown away.

#include <cstdio>
#include <memory>

#include "game/Autoplay.h"
#include "support/HeadlessGame.h"

namespace hh::testing {

struct FarRunBot {
    explicit FarRunBot(HeadlessGame& game)
        : bot(*game.engine, game.assets, *game.input, *game.script, Settings(sink.get())) {}

    static AutoplaySettings Settings(std::FILE* out) {
        AutoplaySettings settings;
        settings.runs = 1;
        settings.turnBackAt = 0.1f;
        settings.out = out;
        return settings;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink{std::tmpfile(), &std::fclose};
    Autoplay bot;
};

}  // namespace hh::testing

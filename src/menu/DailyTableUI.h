#pragma once
// The table of the daily course: the best haul of each of the last 30 days, newest first, today's in
// gold, in a panel over the main menu. It reads the store each time it opens, so a run just banked is
// in it; days older than 30 are not shown (and the store forgets them on the next record).

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace hh {

class DailyCourseAsset;
class GameKeysAsset;

class DailyTableUI : public Component {
  public:
    // One line of the table: the date and the haul, hidden while the table has fewer days.
    struct Row {
        Ref<GameObject> line;
        Ref<Text> date;
        Ref<Text> haul;
    };

    // What the table cannot be filled without, given when it is added.
    struct Links {
        GameKeysAsset& gameKeys;
        DailyCourseAsset& dailyCourse;
    };
    explicit DailyTableUI(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> Dialogue;
    Ref<GameObject> EmptyText;  // shown while no day has a haul
    std::vector<Row> Rows;
    glm::vec4 todayColour{1.0f, 0.80f, 0.22f, 1.0f};
    glm::vec4 dayColour{1.0f, 1.0f, 1.0f, 1.0f};

    void OpenTable();
    void CloseTable();

  private:
    void Fill();
};

}  // namespace hh

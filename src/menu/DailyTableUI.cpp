/*
 * Fills a fixed set of rows from the stored daily hauls and moves the panel in or out. Opening
 * refills the rows before the panel shows, so old lines are never seen; closing leaves them as
 * they are.
 */
#include "menu/DailyTableUI.h"

#include <map>
#include <string>

#include "persistence/GameKeysAsset.h"
#include "presentation/PanelMotion.h"
#include "track/DailyCourseAsset.h"

namespace hh {

void DailyTableUI::OpenTable() {
    Fill();
    if (GameObject* d = Dialogue.get()) PanelMotion::Show(*d, true);
}

void DailyTableUI::CloseTable() {
    if (GameObject* d = Dialogue.get()) PanelMotion::Show(*d, false);
}

void DailyTableUI::Fill() {
    std::map<std::string, int32_t> table;
    // Without a store the table stays empty, which hides every row and shows EmptyText.
    if (links.gameKeys.store() != nullptr)
        table = DailyCourseAsset::Table(*links.gameKeys.store(), links.dailyCourse.today);
    // Newest first: the dates sort as text, so the map's last entry is the latest day.
    auto day = table.rbegin();
    for (Row& row : Rows) {
        const bool shown = day != table.rend();
        if (GameObject* line = row.line.get()) line->SetActive(shown);
        if (!shown) continue;
        const bool today = day->first == links.dailyCourse.today;
        if (Text* date = row.date.get()) {
            date->text = day->first;
            date->color = today ? todayColour : dayColour;
        }
        if (Text* haul = row.haul.get()) {
            haul->text = std::to_string(day->second);
            haul->color = today ? todayColour : dayColour;
        }
        // Reached only for a shown row, so `day` never moves past the end: with 3 days, row 4
        // onwards is hidden.
        ++day;
    }
    if (GameObject* empty = EmptyText.get()) empty->SetActive(table.empty());
}

}  // namespace hh

/*
 * Assembles the daily bests panel and the menu button that opens it, around one DailyTableUI
 * component placed on the panel's dialogue. The builder creates a fixed set of blank, hidden rows
 * once and gives the table pointers to each row's line, date and haul texts, along with the
 * caption for an empty table; no record is read or written here. Opening and closing go through
 * the table's own listeners on the two buttons, and the menu shortcut is tied to the open button.
 */
#include "content/scenes/DailyTableScreen.h"

#include <string>

#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "menu/DailyTableUI.h"
#include "persistence/GameKeysAsset.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "track/DailyCourseAsset.h"

namespace hh {

namespace {

// Over the menu and the coin counter, as the settings are.
constexpr int kTableSortingOrder = 6;
// Holds for two columns only: with more than 30 days kept, row 30 would land on row 15, since both
// give the right column and a remainder of 0.
constexpr int kRowsPerColumn = 15;
constexpr float kFirstRowTop = -300.0f;  // from the card's top
// Leaves a gap of 6 between rows 46 high. The fifteenth row's top is at -300 - 14 * 52 = -1028 and
// its bottom at -1074, within the card's height of 1270.
constexpr float kRowPitch = 52.0f;
constexpr glm::vec2 kRowSize{400.0f, 46.0f};

}  // namespace

DailyTableScreenObjects BuildDailyTableScreen(Scene& scene, Assets& assets, Transform& menu,
                                              KeyboardShortcuts& menuShortcuts) {
    DailyTableScreenObjects out;

    // Right of the energy row, above DAILY.
    Button& open = AddLabelButton(scene, menu, "DailyTableButton", {1.0f, 0.0f}, {-20.0f, 384.0f},
                                  {150.0f, 150.0f}, Palette::kDaily, "BESTS", 38.0f);

    const ModalCard panel = AddModalCard(scene, "DailyTable", kTableSortingOrder, {900.0f, 1270.0f}, 840.0f,
                                         Palette::kDaily, "DAILY BESTS");
    GameObject& dialogue = *panel.dialogue;
    GameObject& card = *panel.card;
    GameObject& caption = UiObject(scene, "Caption", card.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                   {0.0f, -200.0f}, {840.0f, 56.0f});
    AddText(caption, "Best haul home on each day's course, last 30 days", 32.0f, Palette::kSoftLabel, false);

    auto& table = dialogue.AddComponent<DailyTableUI>(DailyTableUI::Links{
        .gameKeys = assets.single<GameKeysAsset>(),
        .dailyCourse = assets.single<DailyCourseAsset>(),
    });
    table.Dialogue = &dialogue;
    table.todayColour = Palette::kGold;
    table.dayColour = Palette::kLabel;
    for (int i = 0; i < DailyCourseAsset::kDaysKept; ++i) {
        // The anchors are a quarter and three quarters of the card's width. Row 17, for example,
        // goes in the right column with 17 % 15 = 2, so its top is at -300 - 2 * 52 = -404.
        const float column = i < kRowsPerColumn ? 0.25f : 0.75f;
        const float top = kFirstRowTop - kRowPitch * static_cast<float>(i % kRowsPerColumn);
        const std::string n = std::to_string(i);
        GameObject& line = UiObject(scene, "DailyTableRow" + n, card.transform(), {column, 1.0f},
                                    {0.5f, 1.0f}, {0.0f, top}, kRowSize);
        AddImage(line, SpriteId::RoundedPanel, Palette::kPanel).raycastTarget = false;
        GameObject& date = UiObject(scene, "DailyTableDate" + n, line.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                    {18.0f, 0.0f}, {240.0f, 40.0f});
        Text& dateText = AddText(date, "", 30.0f, Palette::kLabel, false, TextAlignment::Left);
        GameObject& haul = UiObject(scene, "DailyTableHaul" + n, line.transform(), {1.0f, 0.5f}, {1.0f, 0.5f},
                                    {-18.0f, 0.0f}, {130.0f, 40.0f});
        Text& haulText = AddText(haul, "", 32.0f, Palette::kLabel, true, TextAlignment::Right);
        table.Rows.push_back({&line, &dateText, &haulText});
        // Starts hidden because its texts are still blank.
        line.SetActive(false);
    }
    // Its top is at -420, across the third row of both columns (-404 to -450), so it would overlap
    // the rows if shown together with a filled table.
    GameObject& empty = UiObject(scene, "DailyTableEmpty", card.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                 {0.0f, kFirstRowTop - 120.0f}, {840.0f, 120.0f});
    AddText(empty, "No daily run home yet: press DAILY", 44.0f, Palette::kLabel, true);
    table.EmptyText = &empty;

    Button& close = AddModalClose(scene, panel, "DailyTableCloseButton", Palette::kDaily);

    (void)AddUiCues(*panel.canvas, assets, {&open, &close}, panel.motion);
    open.onClick.AddListener(table, &DailyTableUI::OpenTable);
    close.onClick.AddListener(table, &DailyTableUI::CloseTable);
    menuShortcuts.Add(Key::T, open).padButton = PadButton::Back;

    out.open = &open;
    out.dialogue = &dialogue;
    out.close = &close;
    out.table = &table;
    return out;
}

}  // namespace hh

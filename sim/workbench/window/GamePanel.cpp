/*
 * Draws the panel afresh each frame with Dear ImGui: the state is read from the host's world and
 * the clock, and a click hands an action to play_ or moves the clock. What the panel itself keeps
 * between frames is next_, the playlist text and whether that text is valid. drawMatchControls
 * lets next_ follow the current game, then lets the field and check box edit it, then builds the
 * match buttons' actions from it, so that order matters. Controls are noted in controls_ before
 * another item is drawn, because noteLastItem reads Dear ImGui's last item.
 */
#include "GamePanel.h"

#include "GuiFonts.h"
#include "GuiLayout.h"

#include "host/Printable.h"
#include "host/Scenario.h"
#include "sdk/GameFunctions.h"
#include "sdk/PlaylistClasses.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace workbench {
namespace {

std::string_view partyOf(const sim::GameModel::Player& player) {
    return sim::wordFor(sim::kPartyRoles, player.partyRole());
}

} // namespace

// The host, clock and controls are kept as references, so all three must outlive the panel; play
// is moved in and owned.
GamePanel::GamePanel(sim::PluginHost& host, GuiClock& clock, ControlMap& controls, Play play)
    : host_(host), clock_(clock), controls_(controls), play_(std::move(play)) {}

void GamePanel::draw() {
    drawState();
    ImGui::Separator();
    drawMatchControls();
    ImGui::Separator();
    drawPartyControls();
    ImGui::Separator();
    drawClockControls();
}

void GamePanel::drawState() {
    // A row wider than the panel (a long map name, a large zoom) wraps, whole.
    ImGui::PushTextWrapPos(0.0f);
    drawStateRows();
    ImGui::PopTextWrapPos();
}

namespace {

// A row of the game's state: its name in a column as wide as the widest name, whatever the font,
// and its value beside it (greyed where it stands for nothing).
void stateRow(const char* name, const std::string& value, bool greyed = false) {
    // The column is the widest name plus two item spacings: a widest name of 48 pixels and a
    // spacing of 8 put the values 64 pixels from the row's start. A row with a longer name needs
    // that name in this list, or its value could run into it.
    float column = 0.0f;
    for (const char* each : {"game", "forfeit", "player", "map", "clock", "timers"}) {
        column = std::max(column, ImGui::CalcTextSize(each).x);
    }
    column += ImGui::GetStyle().ItemSpacing.x * 2.0f;
    const float start = ImGui::GetCursorPosX();
    if (greyed) {
        ImGui::TextDisabled("%s", name);
    } else {
        ImGui::TextUnformatted(name);
    }
    // SameLine measures its offset from the window's left edge, not from the row, so the start
    // taken before the name was drawn is added.
    ImGui::SameLine(start + column);
    if (greyed) {
        // The text goes in as an argument because TextDisabled takes a format, and a percent sign
        // in the text itself would be read as part of one.
        ImGui::TextDisabled("%s", value.c_str());
    } else {
        ImGui::TextUnformatted(value.c_str());
    }
}

} // namespace

void GamePanel::drawStateRows() {
    auto& world = host_.world();
    const auto& game = world.game();
    if (!game.game) {
        stateRow("game", "none");
        // The row stays, greyed, so that nothing below it moves when a game starts.
        stateRow("forfeit", "no game", true);
    } else {
        const auto& current = *game.game;
        const bool ranked = current.playlist.ranked != 0;
        const auto kind = sim::classOfPlaylist(current.playlist.id, ranked);
        // The ranked flag is spelled out beside every class except Ranked, whose name already says
        // it.
        stateRow("game", std::string(current.online ? "online" : "offline") + ", playlist " +
                             std::to_string(current.playlist.id) + " (" +
                             std::string(sim::nameOf(kind)) + ")" +
                             (kind == sim::PlaylistClass::Ranked ? ""
                              : ranked                           ? ", ranked"
                                                                 : ", unranked"));
        stateRow("forfeit", current.canVoteToForfeit != 0 ? "vote possible" : "no vote possible");
    }
    const auto& player = game.player;
    stateRow("player", std::string(sim::wordFor(sim::kPlayerPresencesInWords, player.presence())) +
                           ", party " + std::string(partyOf(player)));
    const auto map = sim::printable(game.map); // a stray byte would swallow what follows it
    noteShownText(map);
    stateRow("map", map);
    stateRow("clock", clock_.display() + " s" + (clock_.running() ? "" : " (paused)"));
    const auto due = world.timers().dueTimes(4);
    if (due.empty()) {
        stateRow("timers", "none pending");
    } else {
        std::string times;
        for (const auto time : due) {
            times += (times.empty() ? "" : ", ") + sim::formatSeconds(time);
        }
        const auto pending = world.timers().pending();
        // The closing dots say that more timers wait than the row lists: six pending with four
        // times in due ends in ", ...".
        stateRow("timers", std::to_string(pending) + " pending, due at " + times +
                               (pending > due.size() ? ", ..." : ""));
    }
}

void GamePanel::drawMatchControls() {
    // When follow returns true, the typed text is replaced by the id in next_ and marked valid
    // along with it; otherwise whatever the person is typing stays.
    if (next_.follow(host_.world().game().game)) {
        // Sixteen bytes hold the longest 32-bit id, -2147483648, which takes 11 characters and a
        // null.
        std::snprintf(playlistText_, sizeof playlistText_, "%d", next_.playlist);
        playlistValid_ = true;
    }
    drawPlaylistField();
    ImGui::SameLine();
    ImGui::Checkbox("ranked", &next_.ranked);
    controls_.noteLastItem("ranked");
    tooltip("Whether the next match is on a ranked playlist.");
    // The field has been drawn by now, so an id that turns invalid in this frame disables both
    // matches in the same frame. "No game" stays outside the disabled block, as it needs no
    // playlist.
    ImGui::BeginDisabled(!playlistValid_);
    // The action is built every frame, clicked or not, after the field and the check box have
    // updated next_, so a click plays the values then on screen.
    playButton("Online match", next_.start(true),
               "An online match on that playlist becomes the current game; a forfeit vote is "
               "possible.");
    // The width passed must be that of the button drawn next, since the choice between this row
    // and a new one is made before that button exists.
    sameLineIfRoom(buttonWidth("Offline game"));
    playButton("Offline game", next_.start(false),
               "A game that is not online becomes the current game; no forfeit vote.");
    ImGui::EndDisabled();
    sameLineIfRoom(buttonWidth("No game"));
    playButton("No game", sim::instruction::Game{}, "No current game, nothing online.");
    playButton("Match ended", sim::instruction::Event{sim::kMatchEnded},
               "The game runs its match-ended function, as when the final whistle blows.");
    sameLineIfRoom(buttonWidth("Forfeit vote withdrawn"));
    playButton("Forfeit vote withdrawn", sim::instruction::Forfeit{false},
               "The forfeit vote is no longer possible and the game says so: the other team "
               "has left or forfeited.");
    sameLineIfRoom(buttonWidth("Freeplay loaded"));
    playButton("Freeplay loaded", sim::instruction::Event{sim::kFreeplayLoaded},
               "The game runs its freeplay-loaded function, as when training has loaded.");
}

void GamePanel::drawPartyControls() {
    const auto current = host_.world().game().player.partyRole();
    ImGui::TextUnformatted("party");
    for (const auto& [word, role] : sim::kPartyRoles) {
        ImGui::SameLine();
        // The mark follows the role read from the world, not the click, so it moves only once the
        // world's role has changed. Clicking the role already held plays nothing.
        if (ImGui::RadioButton(std::string(word).c_str(), current == role) && current != role) {
            play_(sim::instruction::Party{role});
        }
        controls_.noteLastItem(std::string(word));
        tooltip("The player's party: none, its leader, or a member who is not the leader.");
    }
    // The plugin's commands are gone while it is unloaded.
    const bool loaded = host_.loaded();
    const char* whyNot = "The plugin is not loaded: its commands are gone. Load it again first.";
    ImGui::BeginDisabled(!loaded);
    playButton("leaveMatch", sim::instruction::Console{"leaveMatch"},
               loaded ? "The player presses the key bound to leaveMatch." : whyNot);
    sameLineIfRoom(buttonWidth("toggleQuillmere"));
    playButton("toggleQuillmere", sim::instruction::Console{"toggleQuillmere"},
               loaded ? "The player runs toggleQuillmere at the console." : whyNot);
    ImGui::EndDisabled();
    // Unload and Load share one slot of one width.
    const float width = std::max(buttonWidth("Unload"), buttonWidth("Load"));
    sameLineIfRoom(width);
    // One id for both, so that the keyboard stays on the button as its label changes.
    if (ImGui::Button(loaded ? "Unload###load" : "Load###load", ImVec2(width, 0.0f))) {
        // loaded was read before the click, so this frame's label, action and tooltip agree even
        // if play_ changes the state at once. The cast gives the two branches a common type, which
        // Unload and Load do not have by themselves.
        play_(loaded ? sim::Action(sim::instruction::Unload{}) : sim::instruction::Load{});
    }
    controls_.noteLastItem(loaded ? "Unload" : "Load");
    tooltip(loaded ? "The framework lets the plugin go; settings stay."
                   : "The framework loads the plugin again.");
}

void GamePanel::drawClockControls() {
    // Pause and Resume share one slot of one width, so that nothing beside it moves.
    const float width = std::max(buttonWidth("Pause"), buttonWidth("Resume"));
    // Dear ImGui makes the id from the part that starts at ###, so both labels are one button and
    // it keeps the keyboard focus when its text changes.
    if (ImGui::Button(clock_.running() ? "Pause###clock" : "Resume###clock", ImVec2(width, 0.0f))) {
        clock_.running() ? clock_.pause() : clock_.resume();
    }
    controls_.noteLastItem(clock_.running() ? "Pause" : "Resume");
    tooltip("Stops or restarts the workbench clock; timers wait while it stands still.");
    sameLineIfRoom(buttonWidth("+0.1 s"));
    if (ImGui::Button("+0.1 s")) {
        // The clock counts in milliseconds: from 2500, a click moves it to 2600.
        clock_.moveTo(clock_.now() + 100);
    }
    controls_.noteLastItem("+0.1 s");
    tooltip("Moves the clock on by a tenth of a second.");
    sameLineIfRoom(buttonWidth("To the next timer"));
    // Asked for after the "+0.1 s" button, so that a move made in this frame is already counted.
    const auto next = host_.world().timers().nextDue();
    ImGui::BeginDisabled(!next);
    // The disabled block already stops a click when no timer is pending; testing next here as well
    // keeps the dereference below valid without relying on that.
    if (ImGui::Button("To the next timer") && next) {
        clock_.moveTo(*next);
    }
    ImGui::EndDisabled();
    controls_.noteLastItem("To the next timer");
    tooltip("Moves the clock on to when the next pending timer is due, and fires it.");
}

void GamePanel::drawPlaylistField() {
    // Wide enough for the longest id a line takes, and taking what a line takes, no more.
    ImGui::SetNextItemWidth(ImGui::CalcTextSize("-2147483648").x +
                            2.0f * ImGui::GetStyle().FramePadding.x);
    // An id a line would not take shows in red, and its tooltip says why.
    ImGui::PushStyleColor(ImGuiCol_Text, playlistValid_ ? ImGui::GetStyleColorVec4(ImGuiCol_Text)
                                                        : ImVec4(1.0f, 0.45f, 0.40f, 1.0f));
    // InputText returns true only in a frame that edits the text, so playlistValid_ stands until
    // the next edit or until drawMatchControls replaces the text.
    if (ImGui::InputText("playlist", playlistText_, sizeof playlistText_,
                         ImGuiInputTextFlags_CharsDecimal)) {
        // CharsDecimal lets signs, points and the characters * and / through as well as digits, so
        // text such as 1.5 can be typed; readPlaylistId decides what counts as an id.
        const auto id = sim::readPlaylistId(playlistText_);
        playlistValid_ = id.has_value();
        // Text that is refused leaves next_.playlist at the last id accepted, and playlistValid_
        // keeps the match buttons from playing that older id.
        if (id) {
            next_.playlist = *id;
        }
    }
    controls_.noteLastItem("playlist");
    // Popped before the tooltip, so that the red of a refused id colours the field and not the
    // explanation.
    ImGui::PopStyleColor();
    const std::string help =
        playlistValid_ ? "The playlist id of the next match: " + sim::playlistClassesInWords()
                       : sim::playlistIdRule() + ": the matches wait for one";
    tooltip(help + ".");
}

// The label is also the control's key in the map: two buttons with one label would share an entry,
// and the one drawn later would take its place. The action is played before the button is noted,
// so play_ must not draw an item of its own, or that item would be noted instead.
void GamePanel::playButton(const char* label, const sim::Action& action, const char* text) {
    if (ImGui::Button(label)) {
        play_(action);
    }
    controls_.noteLastItem(label);
    tooltip(text);
}

} // namespace workbench

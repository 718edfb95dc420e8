#include "SaveQuestion.h"

#include "GuiFonts.h"
#include "host/Printable.h"

#include "sdk/FileWriting.h"
#include "sdk/files/Utf8Path.h"

#include <imgui.h>

#include <filesystem>
#include <system_error>

namespace workbench {
namespace {

constexpr const char* kQuestion = "Replace the file?";

} // namespace

void SaveQuestion::save(const std::filesystem::path& file, std::string bytes,
                        const std::string& what) {
    if (file.empty()) {
        report_("give the file a name first: the field beside the button is empty", true);
        return;
    }
    file_ = file;
    bytes_ = std::move(bytes);
    what_ = what;
    write(false);
}

void SaveQuestion::write(bool replace) {
    try {
        sim::writeFile(file_, bytes_,
                       replace ? sim::IfTheFileExists::Replace : sim::IfTheFileExists::Keep);
        report_("saved " + what_ + " in " + sim::printable(sim::files::textOf(file_)), false);
    } catch (const sim::FileExists&) {
        asking_ = true;
        ImGui::OpenPopup(kQuestion);
    } catch (const sim::FileWriteError& error) {
        // Where it was to go, whole, and the way out: another name or folder.
        std::error_code unknown;
        const auto folder = std::filesystem::absolute(file_, unknown).parent_path();
        report_(sim::printable("could not save " + what_ + " in the folder " +
                               sim::files::textOf(folder) + ": " + error.what() +
                               "; name another file (or folder) beside the button and save again"),
                true);
    }
}

void SaveQuestion::draw() {
    if (!asking_) {
        return;
    }
    if (!ImGui::BeginPopupModal(kQuestion, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        return;
    }
    noteShownText(sim::files::textOf(file_));
    ImGui::Text("%s exists already. Replace it with %s?",
                sim::printable(sim::files::textOf(file_)).c_str(), what_.c_str());
    if (ImGui::Button("Replace")) {
        asking_ = false;
        ImGui::CloseCurrentPopup();
        write(true);
    }
    controls_.noteLastItem("Replace");
    ImGui::SameLine();
    const bool cancel = ImGui::Button("Cancel");
    controls_.noteLastItem("Cancel");
    if (cancel || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
        asking_ = false;
        ImGui::CloseCurrentPopup();
        report_("kept " + sim::printable(sim::files::textOf(file_)) + " as it was; nothing saved",
                false);
    }
    ImGui::EndPopup();
}

} // namespace workbench

#include "SaveQuestion.h"

#include "GuiFonts.h"
#include "host/Printable.h"

#include "store/FileWriting.h"
#include "store/files/Utf8Path.h"

#include <imgui.h>

#include <filesystem>
#include <system_error>

namespace workbench {
namespace {

constexpr const char* kQuestion = "Replace the file?";

// The most of the window's width the question takes; its text wraps within it.
constexpr float kWidestQuestion = 0.8f;

// The folder a file named in the field goes to, whole: its own, or the current one for a bare
// name (which the system would otherwise resolve with the file: "con.txt" to "\\.\con").
std::filesystem::path folderOf(const std::filesystem::path& file) {
    std::error_code unknown;
    const auto named = file.parent_path();
    return (named.empty() ? std::filesystem::current_path(unknown)
                          : std::filesystem::absolute(named, unknown))
        .lexically_normal();
}

// The file as the person sees it said: by its full path, escaped as the console escapes text.
std::string shown(const std::filesystem::path& file) {
    return sim::printable(sim::files::textOf(folderOf(file) / file.filename()));
}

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
        report_("saved " + what_ + " in " + shown(file_), false);
    } catch (const sim::FileError& error) {
        if (error.kind() == sim::FileError::Kind::Exists) {
            asking_ = true;
            ImGui::OpenPopup(kQuestion);
            return;
        }
        // Where it was to go, whole, and the way out: another name or folder.
        report_(sim::printable("could not save " + what_ + " in the folder " +
                               sim::files::textOf(folderOf(file_)) + ": " + error.what() +
                               "; name another file (or folder) beside the button and save again"),
                true);
    }
}

void SaveQuestion::draw() {
    if (!asking_) {
        return;
    }
    // Centred, and no wider than the window: a long path wraps rather than runs off its edge.
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetWorkCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (!ImGui::BeginPopupModal(kQuestion, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        return;
    }
    const std::string question = shown(file_) + " exists already. Replace it with " + what_ + "?";
    noteShownText(question);
    ImGui::PushTextWrapPos(viewport->WorkSize.x * kWidestQuestion);
    ImGui::TextUnformatted(question.c_str());
    ImGui::PopTextWrapPos();
    if (ImGui::Button("Replace")) {
        asking_ = false;
        ImGui::CloseCurrentPopup();
        write(true);
    }
    controls_.noteLastItem("Replace");
    ImGui::SameLine();
    const bool cancel = ImGui::Button("Cancel");
    // An Enter pressed on as the question opens keeps the file.
    ImGui::SetItemDefaultFocus();
    controls_.noteLastItem("Cancel");
    if (cancel || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
        asking_ = false;
        ImGui::CloseCurrentPopup();
        report_("kept " + shown(file_) + " as it was; nothing saved", false);
    }
    ImGui::EndPopup();
}

} // namespace workbench

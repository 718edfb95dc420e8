// One whole Dear ImGui frame of the host's settings window, with and without the plugin's page.
#include "BenchHost.h"

#include <imgui.h>

namespace {

void BM_PanelFrame(benchmark::State& state) {
    bench::BenchHost host;
    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        host.host.settingsWindow().drawFrame();
    }
    allocations.stop();
}
BENCHMARK(BM_PanelFrame);

void BM_EmptyFrame(benchmark::State& state) {
    sim::SettingsWindow window;
    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        window.drawFrame();
    }
    allocations.stop();
}
BENCHMARK(BM_EmptyFrame);

// The page's widgets drawn with fixed values and no console variables: what Dear ImGui alone
// costs for them, next to which the plugin's own share of BM_PanelFrame shows.
class SameWidgetsPage : public Brenwicke::Plugin::PluginSettingsWindow {
public:
    void drawSettingsPanel() override {
        bool on = true;
        ImGui::Checkbox("Enable plugin", &on);
        ImGui::Separator();
        ImGui::Checkbox("Enable auto queue", &on);
        ImGui::Checkbox("Launch freeplay on game end", &on);
        ImGui::Checkbox("Delay leave in order for MMR to update (goal replays will play at the "
                        "end of matches)",
                        &on);
        ImGui::Separator();
        ImGui::Checkbox("Enable for casual", &on);
        ImGui::Checkbox("Enable for tournaments", &on);
        ImGui::Checkbox("Enable for private matches and custom tournaments", &on);
        ImGui::Separator();
        ImGui::Text("Settings for leaving/queueing using keybind (bind \"leaveMatch\")");
        ImGui::Spacing();
        ImGui::Checkbox("Enable queueing when leaving using keybind", &on);
        ImGui::Checkbox("launch freeplay when leaving using keybind", &on);
    }
    std::string panelTitle() override { return "Quillmere"; }
    void bindUiContext(std::uintptr_t) override {}
};

void BM_WidgetsFrame(benchmark::State& state) {
    sim::SettingsWindow window;
    SameWidgetsPage page;
    window.attach(page);
    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        window.drawFrame();
    }
    allocations.stop();
}
BENCHMARK(BM_WidgetsFrame);

} // namespace

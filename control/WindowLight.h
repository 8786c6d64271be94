#pragma once

#include "LightControl.h"

class CVerrinDlg;

// The main window as a light for scripts: every request takes the path of the
// matching control, so the window shows it as if the operator had acted.
class WindowLight final : public ILightControl {
public:
    explicit WindowLight(CVerrinDlg& window) : m_window(window) {}

    bool WaitsForOperator() const override;
    std::vector<PanelInfo> Panels() const override;
    bool DemoMode() const override;
    bool HasUnsavedSteps() const override;
    std::int32_t Apply(int panel, PanelAction action, std::int32_t percent) override;
    FileResult LoadProfile(const std::string& path) override;
    void RunProfile(bool endless) override;
    void Stop() override;
    bool Running() const override;
    int StepIndex() const override;
    std::string JournalPath() const override;
    void SetListener(ILightListener* listener) override;
    int Rescan() override;

private:
    CVerrinDlg& m_window;
};

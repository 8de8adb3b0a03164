/*
 * Records what a survey reports to its view so that a test can read it later. The overrides change
 * one Shown record under a mutex, while the test's thread waits on the condition variable for an
 * end and takes a copy of the record. A new start replaces the record but carries the start and
 * end counts on.
 */
#pragma once

#include "catalogue/SurveyTexts.h"
#include "catalogue/SurveyView.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Keeps what the survey shows, as the main window would, from the survey thread.
class RecordingSurveyView : public SurveyView
{
  public:
    // A plain value, handed out as a whole copy, so a test can examine it without the lock while
    // the survey goes on.
    struct Shown
    {
        std::map<SurveyLabel, std::string> labels;
        std::map<SurveyButton, SurveyArrow> buttons;
        std::map<SurveyImage, bool> images;
        std::array<std::string, 3> panels;
        // Texts set for panel 1 through setStatus, in order, including those overwritten since.
        // The clearing at the survey's end is not added.
        std::vector<std::string> panel1History;
        int progressMax = 0;
        int progress = 0;    // steps counted
        bool filled = false; // the bar was moved to its end
        int starts = 0;
        int ends = 0;
        std::chrono::steady_clock::time_point endTime;

        // A label not set yet reads as empty; the const map has no operator[], hence count and at.
        std::string label(SurveyLabel l) const { return labels.count(l) ? labels.at(l) : std::string(); }
        // True for On alone; any other arrow state reads as false.
        bool button(SurveyButton b) const { return arrow(b) == SurveyArrow::On; }
        SurveyArrow arrow(SurveyButton b) const
        {
            return buttons.count(b) ? buttons.at(b) : SurveyArrow::Off;
        }
        bool image(SurveyImage i) const { return images.count(i) && images.at(i); }
    };

    // Starting from a fresh record drops the old history, the port text and the filled mark. The
    // loops then enter each label, image and button explicitly, which needs enumerators numbered
    // from 0 with Count last.
    void ShowSurveyStart(int progressMax) override
    {
        std::lock_guard lock(mutex_);
        Shown fresh;
        fresh.starts = shown_.starts + 1;
        fresh.ends = shown_.ends;
        shown_ = fresh;
        for (int i = 0; i < int(SurveyLabel::Count); ++i)
            shown_.labels[SurveyLabel(i)] = "";
        for (int i = 0; i < int(SurveyImage::Count); ++i)
            shown_.images[SurveyImage(i)] = false;
        for (int i = 0; i < int(SurveyButton::Count); ++i)
            shown_.buttons[SurveyButton(i)] = SurveyArrow::Off;
        shown_.progressMax = progressMax;
        shown_.panels[0] = SurveyTexts::kSearchingAdapter;
        // The start itself counts as a step: with the port opened and stepProgress(3) after it,
        // progress is 1 + 1 + 3 = 5.
        shown_.progress = 1;
    }
    void ShowPortOpened(const std::string& portText) override
    {
        std::lock_guard lock(mutex_);
        shown_.panels[0] = portText;
        ++shown_.progress;
    }
    void ShowSurveyEnd(const std::string& portStatus) override
    {
        std::lock_guard lock(mutex_);
        shown_.panels[0] = portStatus;
        shown_.panels[1].clear();
        ++shown_.ends;
        shown_.endTime = std::chrono::steady_clock::now();
        ended_.notify_all();
    }
    void setLabel(SurveyLabel label, const std::string& text) override
    {
        std::lock_guard lock(mutex_);
        shown_.labels[label] = text;
    }
    void setButton(SurveyButton button, SurveyArrow arrow) override
    {
        std::lock_guard lock(mutex_);
        shown_.buttons[button] = arrow;
    }
    void setImage(SurveyImage image, bool visible) override
    {
        std::lock_guard lock(mutex_);
        shown_.images[image] = visible;
    }
    void setStatus(int panel, const std::string& text) override
    {
        std::lock_guard lock(mutex_);
        // A panel outside 0 to 2 throws std::out_of_range; a negative one becomes a huge index and
        // throws too.
        shown_.panels.at(size_t(panel)) = text;
        if (panel == 1)
            shown_.panel1History.push_back(text);
    }
    void stepProgress(int steps) override
    {
        std::lock_guard lock(mutex_);
        shown_.progress += steps;
    }
    void fillProgress() override
    {
        std::lock_guard lock(mutex_);
        // Kept apart from progress, so the number of steps really counted stays readable.
        shown_.filled = true;
    }

    Shown shown() const
    {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    // Testing the count rather than the wake-up means that an end before the call is not missed
    // and a spurious wake-up is ignored. The count covers all surveys shown on this view.
    bool waitEnd(int timeoutMs) const
    {
        std::unique_lock lock(mutex_);
        return ended_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this] { return shown_.ends > 0; });
    }

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    Shown shown_;
};

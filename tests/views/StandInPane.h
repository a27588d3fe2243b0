#pragma once
#include <string>

#include "views/Pane.h"

// A pane that shows no model, as a UV editor or another non-model pane
// would stand in a slot: it draws a plain fill, takes every message without
// acting on it, and counts what it was asked to do.
class StandInPane : public Pane {
public:
    explicit StandInPane(ViewKind kind) : kind_(kind) {}

    int OnCreate() override { return 1; }
    void OnSize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    void Draw(Canvas& dc) override { dc.FillRect({.right = width_, .bottom = height_}, Rgb(10, 20, 30)); }
    ColorRef BackgroundBrush() const override { return Rgb(10, 20, 30); }
    void SetPaintTarget(Canvas* /*dc*/) override {}

    void OnLButtonDown(int, int, unsigned) override { ++messages; }
    void OnLButtonUp(int, int, unsigned) override { ++messages; }
    void OnLButtonDblClk(int, int, unsigned) override { ++messages; }
    void OnRButtonDown(int, int, unsigned) override { ++messages; }
    void OnRButtonUp(int, int, unsigned) override { ++messages; }
    void OnMouseMove(int, int, unsigned) override { ++messages; }
    void OnMouseWheel(int, int, int, unsigned) override { ++messages; }
    bool OnKeyDown(ViewKey, unsigned) override { return false; }

    const std::string& StatusText() const override { return status_; }
    void CancelDrag() override { ++cancels; }

    PaneHost* Host() const override { return host_; }
    void SetHost(PaneHost* host) override { host_ = host; }
    ViewKind Kind() const override { return kind_; }
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }
    void Invalidate(bool erase) override {
        ++invalidations;
        if (host_) host_->Invalidate(erase);
    }

    int messages = 0;
    int cancels = 0;
    int invalidations = 0;

private:
    ViewKind kind_;
    PaneHost* host_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string status_ = "stand-in";
};

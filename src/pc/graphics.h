#pragma once
// Our own graphics interface: the operations the program draws with, over an
// 8-bit indexed framebuffer and a 16-entry palette of EGA colour values.
// Coordinates are relative to the viewport; colours are palette indexes.
#include <cstdint>
#include <string_view>

#include "pc/host.h"

enum FillPattern : std::int16_t {
    EmptyFill = 0,       // colour 0 everywhere
    SolidFill = 1,
    InterleaveFill = 9,  // rows CC 33 CC 33 ...
    WideDotFill = 10,    // rows 80 00 08 00 ...
};

enum LineStyle : std::int16_t { SolidLn = 0 };
enum LineThickness : std::int16_t { NormWidth = 1, ThickWidth = 3 };

// What the graphics interface prints when the program draws without a
// graphics mode (there is no display); the program then ends with status 1.
constexpr std::string_view kNoGraphicsModeLine = "BGI Error: Graphics not initialized (use InitGraph)";
constexpr int kNoGraphicsModeStatus = 1;

constexpr std::int16_t kEgaVgaDriver = 9;
constexpr std::int16_t kDetectDriver = 0;
constexpr std::int16_t kInvalidDriverResult = -4;

struct ViewPort {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clip = true;
    bool operator==(const ViewPort&) const = default;
};

// Everything a drawing call leaves behind for the next one.
struct DrawingState {
    std::int16_t colour = 15;
    std::int16_t fillPattern = SolidFill;
    std::int16_t fillColour = 15;
    std::int16_t lineStyle = SolidLn;
    std::int16_t lineThickness = NormWidth;
    ViewPort viewPort;
    bool operator==(const DrawingState&) const = default;
};

// Registers the EGA/VGA driver linked into the program. Registration also
// takes the glyph table for the codes 0x80-0xFF from interrupt vector 1Fh.
std::int16_t RegisterBGIdriver();
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view driverPath);
std::int16_t GetMaxX();
std::int16_t GetMaxY();
void SetViewPort(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool clip);
void ClearViewPort();
void SetColor(std::int16_t colour);
void SetBkColor(std::int16_t colour);
void SetPalette(std::int16_t entry, std::int16_t egaValue);
void SetFillStyle(std::int16_t pattern, std::int16_t colour);
void SetLineStyle(std::int16_t style, std::uint16_t pattern, std::int16_t thickness);
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Bar3D(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth, bool top);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Every code is an 8x8 glyph, drawn in a cell that far right of the last.
constexpr int kGlyphSize = 8;
void OutTextXY(std::int16_t x, std::int16_t y, std::string_view codes);
void CloseGraph();
void RestoreCrtMode();

// For hosts, services and tests.
bool GraphicsModeOpen();
const Framebuffer& ScreenFramebuffer();
const Palette& ScreenPalette();
const DrawingState& CurrentDrawingState();
// Shows the frame through the host if anything changed since it last did.
void PresentIfChanged();
// Whether the display driver image linked into the program is sound; a
// damaged one is refused at registration. Part of the program as built, so
// it outlasts a run (true unless a test damages it).
void SetLinkedDriverSound(bool sound);
// Puts the graphics interface back as it is when the program starts.
void ResetGraphics();

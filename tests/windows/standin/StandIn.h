// What the stand-in program shows, shared with the test that drives it.
#pragma once

#define STANDIN_CLASS L"PotterinkoStandIn"
#define STANDIN_TITLE L"ぽてりんこ"
#define STANDIN_BUTTON L"はじめる"
#define STANDIN_FONT L"ＭＳ Ｐゴシック"
#define STANDIN_COMMON_CONTROLS_6 L"common controls 6.0"
#define STANDIN_REPORT_ID 101
#define STANDIN_BUTTON_ID 102

#pragma once
// The game keeps one of many things for the whole run (the screen switcher,
// the top bar, every overlay, the managers' state, the services, G's
// run-time values). Tests of one binary share a process, so whatever one
// test leaves there would reach the next. These put it all back as a fresh
// process has it; the test binaries of the game do so before every test
// (support/FreshGameStatePerTest.cpp), so that they pass whole and shuffled.
namespace zt::test {

// The one-of-a-kind widgets (top bar, background layer, every overlay) and
// the screen switcher, released.
void forgetWidgets();

// Everything: the widgets, the managers' run state and listeners, the
// platform services, the statics the screens hand each other, G's run-time
// values, the main juggler, the clocks and the trace hook.
void forgetGameState();

}  // namespace zt::test

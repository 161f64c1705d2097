#pragma once
// A random source of the game: a whole number in [0, n). Each kind of draw
// (the questions of a game, the survey's questions, the answer shuffles) has
// its own, seeded from the device once per run. The development setting
// "randomSeed" seeds them all, so a scripted play meets the same game run
// after run; tests put in a source of their own.
#include <cstddef>
#include <functional>
#include <random>
#include <utility>

namespace zt::game {

class RandomDraw {
public:
    using Index = std::function<std::size_t(std::size_t n)>;

    // A whole number in [0, n); 0 when n is 0 or 1.
    std::size_t operator()(std::size_t n) {
        if (n <= 1) return 0;
        if (_index) return _index(n) % n;
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(_engine);
    }
    // Draws from `fn` instead (its answer taken modulo n); an empty one goes
    // back to the engine.
    void setIndex(Index fn) { _index = std::move(fn); }
    void seed(unsigned s) { _engine.seed(s); }

    // The game's draws: the questions of a game, the survey's questions and
    // the answer shuffles.
    static RandomDraw& questions();
    static RandomDraw& surveyQuestions();
    static RandomDraw& shuffles();
    // Seeds each draw from `s`, each to a stream of its own.
    static void seedAll(unsigned s);

private:
    std::mt19937 _engine{std::random_device{}()};
    Index _index;
};

}  // namespace zt::game

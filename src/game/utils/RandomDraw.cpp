#include "utils/RandomDraw.h"

namespace zt::game {

RandomDraw& RandomDraw::questions() {
    static RandomDraw draw;
    return draw;
}

RandomDraw& RandomDraw::surveyQuestions() {
    static RandomDraw draw;
    return draw;
}

RandomDraw& RandomDraw::shuffles() {
    static RandomDraw draw;
    return draw;
}

void RandomDraw::seedAll(unsigned s) {
    // The offsets keep the streams the scripted plays were written against.
    questions().seed(s);
    shuffles().seed(s + 1);
    surveyQuestions().seed(s + 2);
}

}  // namespace zt::game

// The answers text of an online turn, as the opponent's device sends it.
#include "FuzzSupport.h"
#include "utils/AnswersText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::quiet();
    namespace at = zt::game::answersText;
    auto in = zt::fuzz::text(data, size);
    auto entries = at::parse(in);
    at::questionIDs(in);
    // The first line is a top-five list, the rest an answer to look up in it.
    auto cut = in.find('\n');
    auto list = in.substr(0, cut), answer = cut == std::string_view::npos ? std::string_view{} : in.substr(cut + 1);
    std::int32_t rank = at::topFiveRank(list, answer);
    if (rank < 0 || rank > 5) __builtin_trap();
    at::topFiveScore(list, answer);
    at::format(entries);
    return 0;
}

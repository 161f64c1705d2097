// The game's main class comes with the start-up.
namespace zt::game {}

#pragma once

namespace Grimhollow {

// Registers the story's types: the voice and its subtitles, the cutscenes and their characters,
// and the tutorial's steps.
void RegisterStoryTypes();

}  // namespace Grimhollow

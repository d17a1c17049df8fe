#pragma once
/// What the game asks for when it loads an ad.

namespace engine {

/// A request for one ad. The game only ever sends the default request: no keywords, no
/// targeting, no extras, so the value carries nothing yet.
struct AdRequest {
  /// The default request.
  static AdRequest Default() { return {}; }
};

}  // namespace engine

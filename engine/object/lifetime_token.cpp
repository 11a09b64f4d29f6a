/*
 * Gives a holder an identity by allocating, on first request, a private Object whose registry id
 * dies when the token is renewed, assigned over or destroyed. Copying takes nothing from the
 * source, so two holders never share an anchor.
 */
#include "engine/object/lifetime_token.h"

namespace Smeltry {

namespace {

// The identity a token lends its flows; nothing else ever sees it.
class TokenAnchor final : public Object {
  public:
    TokenAnchor() : Object("LifetimeToken") {}
};

}  // namespace

LifetimeToken::LifetimeToken() noexcept = default;

LifetimeToken::~LifetimeToken() = default;

LifetimeToken::LifetimeToken(const LifetimeToken&) noexcept {}

LifetimeToken& LifetimeToken::operator=(const LifetimeToken& other) noexcept {
    // Self-assignment keeps the current anchor, because the holder's state has not been replaced.
    if (this != &other) Renew();
    return *this;
}

void LifetimeToken::Renew() noexcept {
    anchor_.reset();
}

const Object* LifetimeToken::Owner() const {
    if (!anchor_) anchor_ = std::make_unique<TokenAnchor>();
    return anchor_.get();
}

bool LifetimeToken::IsTokenObject(const Object& object) noexcept {
    return dynamic_cast<const TokenAnchor*>(&object) != nullptr;
}

}  // namespace Smeltry

/*
 * Draws a Bezier line from this object to the next node and aims an arrow at that node, both
 * steered by where the camera looks. Show picks a first target. Refresh, run by Update, may
 * replace it with the node under the gaze, then fills start, end and the two control points, which
 * BuildCurve samples. Those fields therefore have to be current before BuildCurve runs.
 */
#include "mission/navigation/nav_node_bendy_line.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/cameras/headset_camera.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/bezier.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_navigation_behaviour.h"
#include "mission/session/i_player_navigation_behaviour_access_service.h"

namespace Grimhollow::Gameplay::NavNodes {

void NavNodeBendyLine::Describe(Smeltry::TypeBuilder<NavNodeBendyLine>& t) {
    t.Inject("playerNavigationBehaviourAccessService",
             &NavNodeBendyLine::playerNavigationBehaviourAccessService);
    t.Field("originNode", &NavNodeBendyLine::originNode);
    t.Field("lineRenderer", &NavNodeBendyLine::lineRenderer);
    t.Field("arrowRenderer", &NavNodeBendyLine::arrowRenderer);
    t.Field("positionCount", &NavNodeBendyLine::positionCount);
    t.Field("controlPointYOffset", &NavNodeBendyLine::controlPointYOffset);
    t.Field("cameraForwardDistance", &NavNodeBendyLine::cameraForwardDistance);
    t.Field("cameraUpDistance", &NavNodeBendyLine::cameraUpDistance);
    t.Field("lineAlphaDotProductCurve", &NavNodeBendyLine::lineAlphaDotProductCurve);
    t.Field("arrowAlphaDotProductCurve", &NavNodeBendyLine::arrowAlphaDotProductCurve);
    t.Field("arrowDistance", &NavNodeBendyLine::arrowDistance);
    t.Field("arrowLookatYOffset", &NavNodeBendyLine::arrowLookatYOffset);
}

void NavNodeBendyLine::HandleDependencyInjectionComplete() {
    if (const IPlayerNavigationBehaviourAccessService* access =
            playerNavigationBehaviourAccessService.Get()) {
        playerNavigationBehaviour = access->PlayerNavigationBehaviour();
    }
}

void NavNodeBendyLine::Show(bool /*instant*/) {
    const NavNode* origin = originNode.Get();
    // A node with nothing after it gives the line no target, so the object's active state is left
    // alone.
    if (origin == nullptr || origin->GetNextNodes().empty()) return;
    nextNode = origin->GetNextNodes().front();
    GetTrellin()->SetActive(true);
}

void NavNodeBendyLine::Hide(bool /*instant*/) {
    GetTrellin()->SetActive(false);
}

void NavNodeBendyLine::Refresh() {
    const Smeltry::Camera* camera = Core::Cameras::HeadsetCamera::CurrentCamera();
    if (camera == nullptr) return;
    Smeltry::Transform* eye = camera->GetTransform();
    cameraTransform = eye;
    const PlayerNavigationBehaviour* navigation = playerNavigationBehaviour.Get();
    if (navigation == nullptr) return;

    NavNode* looked = navigation->LookAtNode();
    // Looking at nothing or back at the origin keeps the last target, so the line holds its end
    // while the gaze wanders.
    if (looked != nullptr && looked != nextNode.Get() && looked != originNode.Get()) nextNode = looked;
    const NavNode* target = nextNode.Get();
    if (target == nullptr) return;

    start = GetTransform()->Position();
    end = target->GetTransform()->Position();
    const glm::vec3 c = eye->Position();
    const glm::vec3 f = eye->Forward();
    const glm::vec3 u = eye->Up();
    const glm::vec3 route = end - start;
    const float routeLength = glm::length(route);
    // The cosine of the angle between gaze and route: 1 along it, 0 at right angles, negative when
    // facing away. A route of zero length counts as 0, which avoids a division by zero.
    const float g = routeLength > 0.0f ? glm::dot(f, route / routeLength) : 0.0f;

    if (Smeltry::LineRenderer* renderer = lineRenderer.Get()) {
        Smeltry::Color endColor = renderer->endColor();
        endColor.a = lineAlphaDotProductCurve.Evaluate(g);
        renderer->SetEndColor(endColor);
        Smeltry::Color startColor = renderer->startColor();
        // The start stays transparent and only the end's alpha follows the gaze, so the line fades
        // in along its length.
        startColor.a = 0.0f;
        renderer->SetStartColor(startColor);
    }
    if (Smeltry::SpriteRenderer* arrow = arrowRenderer.Get()) {
        Smeltry::Color color = arrow->color();
        color.a = arrowAlphaDotProductCurve.Evaluate(g);
        arrow->SetColor(color);
        // The arrow's parent is what moves and turns, so the sprite keeps its own local pose. The
        // camera's up vector sets the roll, and an aim of zero length is skipped because it has no
        // direction.
        if (Smeltry::Transform* holder = arrow->GetTransform()->Parent()) {
            holder->SetPosition(c + f * arrowDistance);
            const glm::vec3 aim = end + glm::vec3(0.0f, arrowLookatYOffset, 0.0f) - holder->Position();
            if (glm::length(aim) > 0.0f) holder->SetRotation(Smeltry::Quaternion::LookRotation(aim, u));
        }
    }

    const glm::vec3 eyeAnchor = c + f * cameraForwardDistance + u * cameraUpDistance;
    const glm::vec3 routeAnchor = start + route * 0.75f + glm::vec3(0.0f, controlPointYOffset, 0.0f);
    const float w = std::clamp(g, 0.0f, 1.0f);
    // Cubing keeps the point near the eyes until the gaze is almost on the route: at 60 degrees g
    // is 0.5 and the weight only 0.125, while at 0 degrees the weight is 1 and the point reaches
    // the route anchor.
    controlPointA = eyeAnchor + (routeAnchor - eyeAnchor) * (w * w * w);
    // Looking down could otherwise pull this control point below the height of the start.
    controlPointA.y = std::max(controlPointA.y, start.y);
    controlPointB = end + glm::vec3(0.0f, controlPointYOffset, 0.0f);
    BuildCurve();
}

void NavNodeBendyLine::BuildCurve() {
    Smeltry::LineRenderer* renderer = lineRenderer.Get();
    if (renderer == nullptr || positionCount < 1) return;
    if (renderer->positionCount() != positionCount) renderer->SetPositionCount(positionCount);
    const Smeltry::Transform* self = GetTransform();
    // With 10 points, i / 9 runs from 0 to 1 and hits both ends of the curve. A single point
    // divides by 1 and sits at the start.
    const float last = static_cast<float>(std::max(positionCount - 1, 1));
    for (int i = 0; i < positionCount; ++i) {
        const glm::vec3 point = Tarsk::Utils::Bezier::GetPoint(start, controlPointA, controlPointB, end,
                                                               static_cast<float>(i) / last);
        renderer->SetPosition(i, self->InverseTransformPoint(point));
    }
}

}  // namespace Grimhollow::Gameplay::NavNodes

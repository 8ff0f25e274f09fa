// Routing a relationship line: the straight line, the curve keeping its bend, and the elbow's
// axis-parallel route around the objects it joins.
//
// An elbow route is worked out for a few canonical exit sides; every other pair of sides is turned into
// one of them by mirroring or swapping the axes, routed, and turned back. Middles between two
// coordinates may fall on a half unit: routes are worked out in doubled coordinates, so that every middle
// is exact, and each coordinate is rounded only once it is back in the view's coordinates.
#include "model/RelationLine.h"

#include "model/LayoutRules.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr tw::Point kUnset{-1, -1};

// A point in doubled coordinates.
struct P2 {
    int64_t x = 0;
    int64_t y = 0;
};

struct R2 {
    int64_t l = 0, t = 0, r = 0, b = 0;
};

// How a pair of exit sides is turned into a canonical one: (x, y) becomes ...
enum class Turn { None, FlipY /* (x, -y) */, Swap /* (y, x) */, Rotate /* (y, -x) */, FlipX /* (-x, y) */, FlipXY };

P2 Forward(Turn turn, P2 p)
{
    switch (turn) {
    case Turn::FlipY:
        return {p.x, -p.y};
    case Turn::Swap:
        return {p.y, p.x};
    case Turn::Rotate:
        return {p.y, -p.x};
    case Turn::FlipX:
        return {-p.x, p.y};
    case Turn::FlipXY:
        return {-p.x, -p.y};
    default:
        return p;
    }
}

P2 Back(Turn turn, P2 p)
{
    return turn == Turn::Rotate ? P2{-p.y, p.x} : Forward(turn, p);
}

R2 Forward(Turn turn, const R2& r)
{
    const P2 a = Forward(turn, P2{r.l, r.t});
    const P2 b = Forward(turn, P2{r.r, r.b});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

P2 Doubled(tw::Point p)
{
    return {2 * int64_t(p.x), 2 * int64_t(p.y)};
}

R2 Doubled(const tw::Rect& r)
{
    tw::Rect n = r;
    n.Normalize();
    return {2 * int64_t(n.left), 2 * int64_t(n.top), 2 * int64_t(n.right), 2 * int64_t(n.bottom)};
}

int64_t Mid(int64_t a, int64_t b)
{
    return (a + b) / 2; // both even, so exact
}

// A halved doubled coordinate, rounded down or up.
int32_t Halve(int64_t v, bool up)
{
    return int32_t(up ? -((-v) >> 1) : v >> 1);
}

// Which rule of a canonical case made the route: the routes whose middles some pairs round up.
enum class Step { Plain, A1, A2, B1, B2, C2, C3, D1, D2Top, D2Bottom, E2, E3, One11, One13, One22 };

struct Route {
    std::vector<P2> points; // p1 .. pn; the last is the far end
    Step step = Step::Plain;
};

struct Ends {
    P2 e0, e1;
    R2 r0, r1;
    int64_t d = 0;
};

// Both ends leave upward.
Route CaseA(const Ends& v)
{
    const auto [x0, y0] = v.e0;
    const auto [x1, y1] = v.e1;
    const R2 &a = v.r0, &b = v.r1;
    const int64_t d = v.d;
    if (y1 > a.b && a.l <= x1 && x1 <= a.r) {
        const int64_t X = x1 < x0 ? a.l - d : a.r + d;
        const int64_t M = Mid(a.b, y1);
        return {{{x0, y0 - d}, {X, y0 - d}, {X, M}, {x1, M}, v.e1}, Step::A1};
    }
    if (y0 > b.b && b.l <= x0 && x0 <= b.r) {
        const int64_t X = x0 < x1 ? b.l - d : b.r + d;
        const int64_t M = Mid(b.b, y0);
        return {{{x0, M}, {X, M}, {X, y1 - d}, {x1, y1 - d}, v.e1}, Step::A2};
    }
    const int64_t Y = std::min(y0, y1) - d;
    if (x0 == x1)
        return {{{x0, Y}, v.e1}};
    return {{{x0, Y}, {x1, Y}, v.e1}};
}

// End 0 leaves upward, end 1 downward.
Route CaseB(const Ends& v)
{
    const auto [x0, y0] = v.e0;
    const auto [x1, y1] = v.e1;
    const R2 &a = v.r0, &b = v.r1;
    const int64_t d = v.d;
    if (y1 < y0) {
        if (x0 == x1)
            return {{v.e1}};
        const int64_t M = Mid(y0, y1);
        return {{{x0, M}, {x1, M}, v.e1}, Step::B1};
    }
    if (b.r < a.l || a.r < b.l) {
        const int64_t N = x1 < x0 ? Mid(a.l, b.r) : Mid(a.r, b.l);
        return {{{x0, y0 - d}, {N, y0 - d}, {N, y1 + d}, {x1, y1 + d}, v.e1}, Step::B2};
    }
    const int64_t X = x0 < x1 ? std::min(a.l, b.l) - d : std::max(a.r, b.r) + d;
    return {{{x0, y0 - d}, {X, y0 - d}, {X, y1 + d}, {x1, y1 + d}, v.e1}};
}

// End 0 leaves upward, end 1 rightward.
Route CaseC(const Ends& v)
{
    const auto [x0, y0] = v.e0;
    const auto [x1, y1] = v.e1;
    const R2 &a = v.r0, &b = v.r1;
    const int64_t d = v.d;
    if (x1 < x0 && y1 < y0)
        return {{{x0, y1}, v.e1}};
    if (b.r < a.l) {
        const int64_t G = Mid(a.l, b.r);
        return {{{x0, y0 - d}, {G, y0 - d}, {G, y1}, v.e1}, Step::C2};
    }
    if (b.b < a.t) {
        const int64_t U = Mid(y0, b.b);
        return {{{x0, U}, {b.r + d, U}, {b.r + d, y1}, v.e1}, Step::C3};
    }
    const int64_t U = std::min(b.t, y0) - d;
    const int64_t H = std::max(a.r, b.r) + d;
    return {{{x0, U}, {H, U}, {H, y1}, v.e1}};
}

// End 0 leaves rightward, end 1 leftward.
Route CaseD(const Ends& v)
{
    const auto [x0, y0] = v.e0;
    const auto [x1, y1] = v.e1;
    const R2 &a = v.r0, &b = v.r1;
    const int64_t d = v.d;
    if (x0 < x1) {
        if (y0 == y1)
            return {{v.e1}};
        const int64_t m = Mid(x0, x1);
        return {{{m, y0}, {m, y1}, v.e1}, Step::D1};
    }
    if (b.b < a.t || a.b < b.t) {
        const bool above = y1 < y0;
        const int64_t Y = above ? Mid(a.t, b.b) : Mid(a.b, b.t);
        return {{{x0 + d, y0}, {x0 + d, Y}, {x1 - d, Y}, {x1 - d, y1}, v.e1},
                above ? Step::D2Top : Step::D2Bottom};
    }
    const int64_t X = std::max(a.r, b.r) + d;
    const int64_t H = y0 < y1 ? std::max(a.b, b.b) + d : std::min(a.t, b.t) - d;
    return {{{X, y0}, {X, H}, {x1 - d, H}, {x1 - d, y1}, v.e1}};
}

// End 0 leaves rightward, end 1 upward.
Route CaseE(const Ends& v)
{
    const auto [x0, y0] = v.e0;
    const auto [x1, y1] = v.e1;
    const R2 &a = v.r0, &b = v.r1;
    const int64_t d = v.d;
    if (x0 < x1 && y0 < y1)
        return {{{x1, y0}, v.e1}};
    if (a.r < b.l) {
        const int64_t m = Mid(a.r, b.l);
        return {{{m, y0}, {m, y1 - d}, {x1, y1 - d}, v.e1}, Step::E2};
    }
    if (a.b < b.t) {
        const int64_t G = Mid(a.b, b.t);
        return {{{x0 + d, y0}, {x0 + d, G}, {x1, G}, v.e1}, Step::E3};
    }
    const int64_t X = std::max(x0, b.r) + d;
    const int64_t I = std::min(a.t, b.t) - d;
    return {{{X, y0}, {X, I}, {x1, I}, v.e1}};
}

struct PairRule {
    int32_t s0, s1;
    Turn turn;
    Route (*route)(const Ends&);
    std::vector<Step> roundedUp;
};

const std::vector<PairRule>& PairRules()
{
    static const std::vector<PairRule> rules = {
        {4, 4, Turn::None, CaseA, {}},
        {5, 5, Turn::FlipY, CaseA, {Step::A1, Step::A2}},
        {2, 2, Turn::Swap, CaseA, {Step::A2}},
        {1, 1, Turn::Rotate, CaseA, {Step::A1}},
        {4, 5, Turn::None, CaseB, {Step::B1}},
        {5, 4, Turn::FlipY, CaseB, {}},
        {4, 1, Turn::None, CaseC, {Step::C2, Step::C3}},
        {4, 2, Turn::FlipX, CaseC, {Step::C3}},
        {5, 1, Turn::FlipY, CaseC, {Step::C2}},
        {5, 2, Turn::FlipXY, CaseC, {}},
        {1, 2, Turn::None, CaseD, {Step::D2Top}},
        {2, 1, Turn::FlipX, CaseD, {Step::D1, Step::D2Top}},
        {1, 4, Turn::None, CaseE, {Step::E3}},
        {2, 4, Turn::FlipX, CaseE, {Step::E2, Step::E3}},
        {1, 5, Turn::FlipY, CaseE, {Step::E3}},
        {2, 5, Turn::FlipXY, CaseE, {Step::E2, Step::E3}},
    };
    return rules;
}

// The route's points turned back and halved into p1 onward; returns the segment count.
int32_t StoreRoute(const Route& route, Turn turn, bool roundUp, tw::Point* points)
{
    int32_t n = 0;
    for (const P2& p : route.points) {
        const P2 back = Back(turn, p);
        points[++n] = {Halve(back.x, roundUp), Halve(back.y, roundUp)};
    }
    return n;
}

// The route from one attached end at P on r to the free end Q, leaving upward; tieGoesLeft picks the
// left way round when Q lies straight below P.
Route OneEndUpward(P2 P, P2 Q, const R2& r, int64_t d, bool tieGoesLeft)
{
    const int64_t ax = std::llabs(P.x - Q.x), ay = std::llabs(P.y - Q.y);
    if (Q.y >= P.y) {
        if (r.l <= Q.x && Q.x <= r.r) {
            const bool left = Q.x < P.x || (tieGoesLeft && Q.x == P.x);
            const int64_t X = left ? r.l - d : r.r + d;
            const int64_t M = Mid(r.b, Q.y);
            return {{{P.x, P.y - d}, {X, P.y - d}, {X, M}, {Q.x, M}, Q}, Step::One11};
        }
        if (ax < ay)
            return {{{P.x, P.y - d}, {Q.x, P.y - d}, Q}};
        const int64_t X = Q.x < P.x ? r.l : r.r;
        const int64_t N = Mid(X, Q.x);
        return {{{P.x, P.y - d}, {N, P.y - d}, {N, Q.y}, Q}, Step::One13};
    }
    if (P.x == Q.x)
        return {{Q}};
    if (ax < ay) {
        const int64_t M = Mid(P.y, Q.y);
        return {{{P.x, M}, {Q.x, M}, Q}, Step::One22};
    }
    return {{{P.x, Q.y}, Q}};
}

} // namespace

int32_t CRelationLine::ChooseExitSide(tw::Point p, tw::Point q, int32_t anchor)
{
    if (anchor < ANCHOR_CENTRE || anchor > ANCHOR_BOTTOM_RIGHT)
        return anchor;
    const bool right = q.x >= p.x;
    const bool below = q.y >= p.y;
    const bool h = std::abs(q.x - p.x) >= std::abs(q.y - p.y);
    const auto pick = [h](int32_t horizontal, int32_t vertical) { return h ? horizontal : vertical; };
    switch (anchor) {
    case ANCHOR_CENTRE:
        return pick(right ? SIDE_RIGHT : SIDE_LEFT, below ? SIDE_BOTTOM : SIDE_TOP);
    case ANCHOR_TOP_LEFT:
        return right ? (below ? pick(SIDE_TOP, SIDE_LEFT) : SIDE_TOP) : (below ? SIDE_LEFT : pick(SIDE_LEFT, SIDE_TOP));
    case ANCHOR_TOP_RIGHT:
        return right ? (below ? SIDE_RIGHT : pick(SIDE_RIGHT, SIDE_TOP)) : (below ? pick(SIDE_TOP, SIDE_RIGHT) : SIDE_TOP);
    case ANCHOR_BOTTOM_LEFT:
        return right ? (below ? SIDE_BOTTOM : pick(SIDE_BOTTOM, SIDE_LEFT))
                     : (below ? pick(SIDE_LEFT, SIDE_BOTTOM) : SIDE_LEFT);
    default: // bottom-right
        return right ? (below ? pick(SIDE_RIGHT, SIDE_BOTTOM) : SIDE_RIGHT)
                     : (below ? SIDE_BOTTOM : pick(SIDE_BOTTOM, SIDE_RIGHT));
    }
}

int32_t CRelationLine::ElbowStandoff() const
{
    return layout::ChildGap(view) + 2 * lineWidth;
}

void CRelationLine::RouteBetweenEnds()
{
    const int32_t s0 = ChooseExitSide(endPoints[0], endPoints[1], anchors[0]);
    const int32_t s1 = ChooseExitSide(endPoints[1], endPoints[0], anchors[1]);
    const auto& rules = PairRules();
    const auto rule = std::find_if(rules.begin(), rules.end(), [s0, s1](const PairRule& r) {
        return r.s0 == s0 && r.s1 == s1;
    });
    if (rule == rules.end())
        return; // an end on no side keeps the route it had
    Ends v;
    v.e0 = Forward(rule->turn, Doubled(endPoints[0]));
    v.e1 = Forward(rule->turn, Doubled(endPoints[1]));
    v.r0 = Forward(rule->turn, Doubled(ends[0]->rect));
    v.r1 = Forward(rule->turn, Doubled(ends[1]->rect));
    v.d = 2 * int64_t(ElbowStandoff());
    const Route route = rule->route(v);
    const bool up = std::find(rule->roundedUp.begin(), rule->roundedUp.end(), route.step) != rule->roundedUp.end();
    segmentCount = StoreRoute(route, rule->turn, up, points);
}

void CRelationLine::RouteFromOneEnd(int32_t attachedEnd)
{
    const tw::Point p = endPoints[attachedEnd];
    const tw::Point q = endPoints[1 - attachedEnd];
    const int32_t side = ChooseExitSide(p, q, anchors[attachedEnd]);
    Turn turn = Turn::None;
    switch (side) {
    case SIDE_TOP:
        break;
    case SIDE_BOTTOM:
        turn = Turn::FlipY;
        break;
    case SIDE_LEFT:
        turn = Turn::Swap;
        break;
    case SIDE_RIGHT:
        turn = Turn::Rotate;
        break;
    default:
        return; // an end on no side keeps the route it had
    }
    const bool sideways = side == SIDE_LEFT || side == SIDE_RIGHT;
    const Route route = OneEndUpward(Forward(turn, Doubled(p)), Forward(turn, Doubled(q)),
                                     Forward(turn, Doubled(ends[attachedEnd]->rect)),
                                     2 * int64_t(ElbowStandoff()), sideways);
    const bool up = route.step == Step::One22 && side == SIDE_TOP;
    const int32_t n = StoreRoute(route, turn, up, points);
    segmentCount = n;
    if (attachedEnd == 1) {
        // Worked out from end 1 to end 0: the middle points run backwards.
        std::reverse(points + 1, points + n);
        points[n] = endPoints[1];
    }
}

void CRelationLine::RouteFreeEnds()
{
    const tw::Point e0 = endPoints[0], e1 = endPoints[1];
    if (e0.x == e1.x || e0.y == e1.y) {
        points[1] = e1;
        segmentCount = 1;
        return;
    }
    const auto midUp = [](int32_t a, int32_t b) { return Halve(int64_t(a) + b, true); };
    if (std::abs(e0.x - e1.x) < std::abs(e0.y - e1.y)) {
        const int32_t m = midUp(e0.y, e1.y);
        points[1] = {e0.x, m};
        points[2] = {e1.x, m};
    } else {
        const int32_t n = midUp(e0.x, e1.x);
        points[1] = {n, e0.y};
        points[2] = {n, e1.y};
    }
    points[3] = e1;
    segmentCount = 3;
}

void CRelationLine::RebuildRoute(int32_t resetCurve, int32_t build)
{
    NoteRouteChange();
    // Attached ends sit on their anchor places.
    for (int32_t end = 0; end < 2; ++end)
        if (ends[end])
            endPoints[end] = GetEndPoint(end, ends[end]->rect);
    const tw::Point e0 = endPoints[0], e1 = endPoints[1];
    switch (lineShape) {
    case LINE_STRAIGHT:
        points[0] = e0;
        points[3] = e1;
        break;
    case LINE_CURVE: {
        const bool bendKnown = std::none_of(points, points + 4, [](tw::Point p) { return p == kUnset; });
        if (resetCurve || !bendKnown) {
            points[0] = e0;
            points[3] = e1;
            linegeom::PlaceAtThirds(points);
        } else {
            // Each control point keeps its offset from its own end.
            points[1] = {points[1].x + e0.x - points[0].x, points[1].y + e0.y - points[0].y};
            points[2] = {points[2].x + e1.x - points[3].x, points[2].y + e1.y - points[3].y};
            points[0] = e0;
            points[3] = e1;
        }
        break;
    }
    case LINE_ELBOW:
        if (ends[0] && ends[1])
            RouteBetweenEnds();
        else if (ends[0])
            RouteFromOneEnd(0);
        else if (ends[1])
            RouteFromOneEnd(1);
        else
            RouteFreeEnds();
        points[0] = e0;
        for (int32_t i = segmentCount + 1; i < kPointCount; ++i)
            points[i] = kUnset;
        break;
    default:
        break;
    }
    BuildPath(build);
}

#include "unified/schedule/Mixer.h"

#include "platform/Clock.h"
#include "tests/support/Players.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// A plan of n players "P1".."Pn" (genders from `genders`, repeated) on
// courts of the given types for some rounds.
void Shape(Matches& plan, int n, const std::string& types, int rounds,
           const std::string& genders = " ") {
    for (int i = 1; i <= n; ++i) {
        Player player = Named("P" + std::to_string(i), "X");
        player.gender = genders[static_cast<std::size_t>(i - 1) % genders.size()];
        ASSERT_EQ(plan.AddPlayer(player, nullptr), 0);
    }
    std::vector<std::string> notations(static_cast<std::size_t>(rounds) + 1);
    const std::string courtTypes = " " + types;
    ASSERT_TRUE(plan.SetCourtTypes(static_cast<int>(types.size()), courtTypes.c_str()));
    ASSERT_TRUE(plan.SetRounds(rounds, notations.data()));
}

std::vector<int> Grid(const Matches& plan) {
    std::vector<int> grid;
    for (int r = 1; r <= plan.RoundCount(); ++r)
        for (int c = 1; c <= plan.CourtCount(); ++c)
            for (int p = 1; p <= 4; ++p)
                grid.push_back(plan.GetSlot(r, c, p));
    return grid;
}

int RoundsInGrid(const Matches& plan, int x) {
    int played = 0;
    for (int r = 1; r <= plan.RoundCount(); ++r)
        played += plan.CourtOfPlayer(r, x) != 0;
    return played;
}

// A sound plan: nobody twice in a round, nothing on a singles court's
// second positions, sides of equal size, everyone at the target, and with
// the strictly mixed option each full box a man and a woman a side.
void ExpectValid(Matches& plan, int target) {
    for (int r = 1; r <= plan.RoundCount(); ++r) {
        std::vector<int> seen(static_cast<std::size_t>(plan.PlayerCount()) + 1);
        for (int c = 1; c <= plan.CourtCount(); ++c)
            for (int p = 1; p <= 4; ++p) {
                const int x = plan.GetSlot(r, c, p);
                if (plan.CourtType(c) == 'S' && p % 2 == 0) {
                    EXPECT_EQ(x, 0);
                }
                if (x == 0) continue;
                EXPECT_EQ(++seen[x], 1) << "player " << x << " twice in round " << r;
            }
    }
    EXPECT_EQ(plan.CheckComplete(), 0)
        << "round " << plan.IncompleteMatch().round << " court " << plan.IncompleteMatch().court;
    for (int x = 1; x <= plan.PlayerCount(); ++x)
        EXPECT_EQ(RoundsInGrid(plan, x), target) << "player " << x;
    if (!plan.HasOption(StrictlyMixed)) return;
    for (int r = 1; r <= plan.RoundCount(); ++r)
        for (int c = 1; c <= plan.CourtCount(); ++c)
            if (plan.GetSlot(r, c, 4) != 0) {
                for (int side : {1, 3})
                    EXPECT_NE(plan.Player(plan.GetSlot(r, c, side))->gender,
                              plan.Player(plan.GetSlot(r, c, side + 1))->gender)
                        << "round " << r << " court " << c;
            }
}

// Records what the mixer shows of its progress.
class RecordedProgress : public MixerProgress {
public:
    void Open(const std::string& caption, const std::string& text) override {
        events.push_back("open " + caption + ": " + text);
    }
    void Report(int round, int value) override {
        if (round == -1) events.push_back("phase " + std::to_string(value));
        ++reports;
    }
    void Close() override { events.push_back("close"); }

    std::vector<std::string> events;
    int reports = 0;
};

// The shapes the seeded runs draw from: singles, doubles or mixed courts,
// with or without rests, gaps, skill pairing and strictly mixed doubles.
struct DrawnShape {
    int players = 0;
    std::string types;
    int rounds = 0;
    std::string genders = " ";
    std::uint32_t setOptions = 0;
    std::uint32_t clearOptions = 0;
    int threshold = 100;
    int diversity = 2;
    int target = 0;
};

DrawnShape DrawShape(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    DrawnShape shape;
    for (;;) {
        const int kind = static_cast<int>(seed % 3);
        shape.types.clear();
        for (int c = pick(1, 5); c > 0; --c)
            shape.types += kind == 0 ? 'S' : kind == 1 ? 'D' : "SD"[pick(0, 1)];
        shape.rounds = pick(2, 10);
        int seats = 0;
        for (char t : shape.types)
            seats += t == 'D' ? 4 : 2;
        shape.players = pick(std::max(2, seats / 2), seats + seats / 2);
        shape.target = std::min(shape.rounds, seats * shape.rounds / shape.players);
        // Every round must seat an even number of players: an odd count of
        // plays, or an odd count of players every round, leaves one alone.
        const int perRound = std::min(seats, shape.players - shape.players % 2);
        if (shape.target >= 1 && shape.players * shape.target % 2 == 0 &&
            shape.players * shape.target <= perRound * shape.rounds)
            break;
    }
    shape.genders = " ";
    if (shape.types.find('S') == std::string::npos && shape.players % 2 == 0 && pick(0, 1)) {
        shape.genders = "MF";
        shape.setOptions |= StrictlyMixed;
    }
    (pick(0, 1) ? shape.setOptions : shape.clearOptions) |= Gaps;
    (pick(0, 1) ? shape.setOptions : shape.clearOptions) |= SkillDisparity;
    shape.threshold = pick(1, 10) * 10;
    shape.diversity = pick(1, 4);
    return shape;
}

void Build(Matches& plan, const DrawnShape& shape) {
    Shape(plan, shape.players, shape.types, shape.rounds, shape.genders);
    plan.SetOptions(shape.setOptions);
    plan.ClearOptions(shape.clearOptions);
    plan.SetDisparityThreshold(shape.threshold);
    plan.SetDiversityLimit(shape.diversity);
}

std::string Describe(unsigned seed, const DrawnShape& shape) {
    return "seed " + std::to_string(seed) + ": " + std::to_string(shape.players) +
           " players, courts " + shape.types + ", " + std::to_string(shape.rounds) +
           " rounds, target " + std::to_string(shape.target) + ", options +" +
           std::to_string(shape.setOptions) + " -" + std::to_string(shape.clearOptions) +
           ", threshold " + std::to_string(shape.threshold) + ", diversity " +
           std::to_string(shape.diversity);
}

// Over seeded shapes: the plan is sound, the optimisation never raises the
// penalty, the counters agree with the grid, and the same seed gives the
// same plan, whether run whole or phase by phase.
TEST(Mixer, SeededPlansAreSoundAndRepeatable) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const DrawnShape shape = DrawShape(seed);
        SCOPED_TRACE(Describe(seed, shape));

        Matches whole;
        Build(whole, shape);
        SetFixedClock(seed);
        RecordedProgress progress;
        int initial = 0;
        int final = 0;
        ASSERT_EQ(RunMixer(whole, shape.target, &progress, initial, final), 0);
        ExpectValid(whole, shape.target);
        EXPECT_LE(0, final);
        EXPECT_EQ(progress.events.back(), "close");
        // The optimisation phases are named all three or not at all.
        std::vector<std::string> phases;
        for (const std::string& event : progress.events)
            if (event.starts_with("phase ")) phases.push_back(event);
        if (!phases.empty()) {
            EXPECT_EQ(phases, (std::vector<std::string>{"phase 1", "phase 2", "phase 3"}));
        }

        Matches phased;
        Build(phased, shape);
        SetFixedClock(seed);
        Mixer mixer(phased, nullptr);
        ASSERT_EQ(mixer.Start(shape.target), 0);
        mixer.FillRounds();
        EXPECT_EQ(mixer.TotalPenalty(), initial);
        if (initial > 0 || mixer.NeedsRepair()) mixer.RepairShortfalls();
        int penalty = mixer.TotalPenalty();
        if (penalty > 0) {
            const int second = mixer.OptimizePass(20);
            EXPECT_LE(second, penalty);
            EXPECT_EQ(second, mixer.TotalPenalty());
            const int third = mixer.OptimizePass(0);
            EXPECT_LE(third, second);
            penalty = third;
        }
        EXPECT_EQ(penalty, final);
        for (int a = 1; a <= shape.players; ++a) {
            EXPECT_EQ(mixer.RoundsPlayed(a), RoundsInGrid(phased, a));
            for (int b = a + 1; b <= shape.players; ++b) {
                int together = 0;
                for (int r = 1; r <= shape.rounds; ++r)
                    together += phased.CourtOfPlayer(r, a) != 0 &&
                                phased.CourtOfPlayer(r, a) == phased.CourtOfPlayer(r, b);
                ASSERT_EQ(mixer.Meetings(a, b), together) << a << " and " << b;
            }
        }
        ASSERT_EQ(mixer.AssignPartners(), 0);
        EXPECT_EQ(Grid(phased), Grid(whole));
        if (HasFailure()) return;
    }
    ClearFixedClock();
}

// With the strictly mixed option every box is a full one of two men and two
// others, a man and another a side, a singles match or empty: the plan is
// complete, and the plan's own checked write would take every box of men
// and women. No court stays empty in a round while two players below the
// target sit it out; each gender's players differ by a round at most; and
// the smaller group reaches the target wherever the courts seat all of it
// each round, in mixed boxes and then singles matches, or on doubles courts
// alone wherever the rounds leave room for its boxes. Genders alternating,
// two to one either way, three to one, one to four, with a third gender
// beside men and women, or drawn at random; doubles courts alone or beside
// singles courts; the target the dialog asks for, or a lower one.
TEST(Mixer, StrictlyMixedPlansHoldOnlyMixedBoxesAndSinglesMatches) {
    for (unsigned seed = 1; seed <= 420; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const bool doublesOnly = seed % 2 == 0;
        std::string types;
        for (int c = pick(1, 12); c > 0; --c)
            types += doublesOnly || pick(0, 2) != 0 ? 'D' : 'S';
        if (types.find('D') == std::string::npos) types += 'D';
        int seats = 0;
        for (char t : types)
            seats += t == 'D' ? 4 : 2;
        const int rounds = pick(1, 40);
        const int players = pick(4, std::min(120, std::max(4, seats * 2)));
        static const char* const mixes[] = {"MF", "MMF", "MFF", "MMMF", "MFFFF", "MFX", ""};
        std::string genders = mixes[seed % 7];
        if (genders.empty()) {
            const int men = pick(0, players);
            for (int i = 0; i < players; ++i)
                genders += i < men ? 'M' : 'F';
            std::shuffle(genders.begin(), genders.end(), random);
        }
        const int highest = std::min(rounds, seats * rounds / players);
        if (highest < 1) continue;
        const int target = pick(0, 3) == 0 ? pick(1, highest) : highest;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(players) + " players " +
                     genders.substr(0, 12) + ", courts " + types + ", " + std::to_string(rounds) +
                     " rounds, target " + std::to_string(target));

        Matches plan;
        Shape(plan, players, types, rounds, genders);
        plan.SetOptions(StrictlyMixed);
        (pick(0, 1) ? plan.SetOptions(Gaps) : plan.ClearOptions(Gaps));
        (pick(0, 1) ? plan.SetOptions(SkillDisparity) : plan.ClearOptions(SkillDisparity));
        plan.SetDiversityLimit(pick(1, 4));
        SetFixedClock(seed);
        int initial = 0;
        int final = 0;
        ASSERT_EQ(RunMixer(plan, target, nullptr, initial, final), 0);
        EXPECT_EQ(plan.CheckComplete(), 0) << "round " << plan.IncompleteMatch().round << " court "
                                           << plan.IncompleteMatch().court;
        const auto man = [&](int x) { return plan.Player(x)->gender == 'M'; };
        std::vector<int> played(static_cast<std::size_t>(players) + 1);
        std::vector<std::vector<int>> seen(static_cast<std::size_t>(rounds) + 1,
                                           std::vector<int>(played.size()));
        std::vector<int> emptyCourts(seen.size());
        std::vector<std::array<bool, 2>> inSingles(seen.size()); // men, others
        for (int r = 1; r <= rounds; ++r) {
            for (int c = 1; c <= plan.CourtCount(); ++c) {
                int p[4];
                for (int i = 0; i < 4; ++i) {
                    p[i] = plan.GetSlot(r, c, i + 1);
                    if (p[i] == 0) continue;
                    ++played[static_cast<std::size_t>(p[i])];
                    EXPECT_EQ(++seen[r][static_cast<std::size_t>(p[i])], 1)
                        << "player " << p[i] << " twice in round " << r;
                }
                emptyCourts[r] += p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0;
                if (p[1] == 0 && p[3] == 0)
                    for (int i : {0, 2})
                        if (p[i] != 0) inSingles[r][man(p[i]) ? 0 : 1] = true;
                const std::string box = std::to_string(p[0]) + "," + std::to_string(p[1]) + "/" +
                                        std::to_string(p[2]) + "," + std::to_string(p[3]);
                // The checked write knows men and women only.
                if (genders.find('X') == std::string::npos) {
                    EXPECT_FALSE(plan.IsNotMixedBox(r, c, 1, p[0]))
                        << "round " << r << " court " << c << ": " << box;
                }
                if (p[0] != 0 && p[1] != 0 && p[2] != 0 && p[3] != 0) {
                    EXPECT_TRUE(man(p[0]) != man(p[1]) && man(p[2]) != man(p[3]))
                        << "round " << r << " court " << c << ": " << box;
                }
            }
        }
        for (int r = 1; r <= rounds; ++r) {
            int waiting = 0;
            for (int x = 1; x <= players; ++x)
                waiting += seen[r][static_cast<std::size_t>(x)] == 0 &&
                           played[static_cast<std::size_t>(x)] < target;
            EXPECT_TRUE(emptyCourts[r] == 0 || waiting < 2)
                << "round " << r << ": " << emptyCourts[r] << " courts empty while " << waiting
                << " players below the target sit out";
        }
        int count[2] = {0, 0};
        int least[2] = {rounds + 1, rounds + 1};
        int most[2] = {-1, -1};
        for (int x = 1; x <= players; ++x) {
            const int g = man(x) ? 0 : 1;
            ++count[g];
            least[g] = std::min(least[g], played[static_cast<std::size_t>(x)]);
            most[g] = std::max(most[g], played[static_cast<std::size_t>(x)]);
        }
        for (int g = 0; g < 2; ++g)
            if (count[g] > 0) {
                EXPECT_LE(most[g] - least[g], 1) << (g == 0 ? "men" : "others");
            }
        const int smaller = count[0] <= count[1] ? 0 : 1;
        const int doublesCourts = static_cast<int>(std::count(types.begin(), types.end(), 'D'));
        const int boxesARound = std::min({doublesCourts, count[0] / 2, count[1] / 2});
        // The rest of the smaller group, one more when it needs an opponent
        // of the larger, in singles matches on the courts left.
        const int rest = count[smaller] - 2 * boxesARound;
        const bool seatedEachRound =
            count[smaller] < count[1 - smaller] &&
            rest + rest % 2 <= 2 * (static_cast<int>(types.size()) - boxesARound);
        // Nobody of the larger group plays a singles match while one of the
        // smaller group below the target sits out.
        for (int r = 1; r <= rounds && count[smaller] < count[1 - smaller]; ++r)
            for (int x = 1; x <= players; ++x)
                if ((man(x) ? 0 : 1) == smaller && seen[r][static_cast<std::size_t>(x)] == 0 &&
                    played[static_cast<std::size_t>(x)] < target) {
                    EXPECT_FALSE(inSingles[r][1 - smaller])
                        << "round " << r << ": player " << x << " sits out";
                }
        if (count[smaller] > 0 &&
            (seatedEachRound || (doublesOnly && count[smaller] * target % 2 == 0 &&
                                 count[smaller] * target / 2 <= rounds * boxesARound))) {
            EXPECT_EQ(least[smaller], target) << "the smaller group";
        }
        if (HasFailure()) return;
    }
    ClearFixedClock();
}

// Shapes that the greedy pass leaves short or lopsided with no penalty to
// show for it; the repair runs all the same, and moves a player only where
// there is room.
TEST(Mixer, RepairsShortPlayersAndLopsidedBoxesWhateverThePenalty) {
    struct Case {
        int players;
        std::string types;
        int rounds;
        int target;
        bool complete; // whether sides of equal size can be had at all
    };
    const Case cases[] = {
        {5, "D", 5, 4, true},
        {6, "D", 3, 2, true},
        {3, "SS", 5, 5, false}, // one player is alone each round
        {7, "DS", 4, 2, true},
    };
    for (const Case& test : cases)
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(test.players) +
                         " players on " + test.types);
            Matches plan;
            Shape(plan, test.players, test.types, test.rounds);
            plan.ClearOptions(Gaps);
            SetFixedClock(seed);
            Mixer mixer(plan, nullptr);
            ASSERT_EQ(mixer.Start(test.target), 0);
            mixer.FillRounds();
            mixer.RepairShortfalls();
            for (int x = 1; x <= test.players; ++x) {
                EXPECT_EQ(mixer.RoundsPlayed(x), RoundsInGrid(plan, x)) << "player " << x;
                EXPECT_EQ(mixer.RoundsPlayed(x), test.target) << "player " << x;
            }
            if (test.complete) {
                EXPECT_FALSE(mixer.NeedsRepair());
                int initial = 0;
                int final = 0;
                Matches whole;
                Shape(whole, test.players, test.types, test.rounds);
                whole.ClearOptions(Gaps);
                ASSERT_EQ(RunMixer(whole, test.target, nullptr, initial, final), 0);
                ExpectValid(whole, test.target);
            }
            if (HasFailure()) return;
        }
    ClearFixedClock();
}

// Twenty seats a round for 22 players and 9 rounds each out of 10 leave two
// free seats in all: players left short by the greedy pass, some by more
// than one round, are placed round by round rather than by rewriting the
// plan in turn, and nobody ends with two singles more than another.
TEST(Mixer, TightPlanIsMendedWithoutTheRotation) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Matches plan;
        Shape(plan, 22, "SSDDDD", 10);
        SetFixedClock(seed);
        int initial = 0;
        int final = 0;
        ASSERT_EQ(RunMixer(plan, 9, nullptr, initial, final), 0);
        ExpectValid(plan, 9);
        EXPECT_LT(final, 500);
        if (HasFailure()) return;
    }
    ClearFixedClock();
}

// The box opens once and closes once, however the run ends.
TEST(Mixer, RefusalsAndTheProgressBox) {
    struct Case {
        int players;
        std::string types; // empty: no courts
        int rounds;
        int target;
        short code;
    };
    const Case cases[] = {
        {8, "DD", 3, 0, 400}, {8, "DD", 3, 4, 400}, {8, "", 3, 1, 400},
        {10, "D", 4, 2, 304}, {8, "DD", 3, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.players) + " players, target " +
                     std::to_string(test.target));
        Matches plan;
        if (test.types.empty()) {
            for (int i = 1; i <= test.players; ++i)
                ASSERT_EQ(plan.AddPlayer(Named("P" + std::to_string(i), "X"), nullptr), 0);
            std::vector<std::string> notations(static_cast<std::size_t>(test.rounds) + 1);
            ASSERT_TRUE(plan.SetRounds(test.rounds, notations.data()));
        } else {
            Shape(plan, test.players, test.types, test.rounds);
        }
        plan.PutSlot(1, 1, 1, 3); // emptied whatever the outcome
        RecordedProgress progress;
        int initial = 0;
        int final = 0;
        EXPECT_EQ(RunMixer(plan, test.target, &progress, initial, final), test.code);
        ASSERT_GE(progress.events.size(), 2u);
        EXPECT_EQ(progress.events.front(),
                  "open Match Assignment Progress: starting Match Assignment");
        EXPECT_EQ(progress.events.back(), "close");
        if (test.code != 0) {
            EXPECT_EQ(initial, -1);
            EXPECT_EQ(final, -1);
            EXPECT_EQ(progress.events.size(), 2u);
            EXPECT_EQ(plan.HasMatchesInRounds(1, test.rounds), false);
        } else {
            // Eight players on two doubles courts and one round each: round 1
            // fills, and nothing after it.
            EXPECT_EQ(progress.reports, 2);
            EXPECT_EQ(final, 0);
            ExpectValid(plan, test.target);
            EXPECT_FALSE(plan.HasMatchesInRounds(2, 3));
        }
    }
}

// The rotation that replaces a plan nobody could mend: each player once a
// round at most, and the target reached exactly.
TEST(Mixer, RotationPlacesEachPlayerOnceARoundUpToTheTarget) {
    struct Case {
        int players;
        std::string types;
        int rounds;
        int target;
    };
    const Case cases[] = {{3, "DD", 4, 2}, {5, "DS", 5, 3}, {9, "DD", 6, 4}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.players) + " players on " + test.types);
        Matches plan;
        Shape(plan, test.players, test.types, test.rounds);
        Mixer mixer(plan, nullptr);
        ASSERT_EQ(mixer.Start(test.target), 0);
        mixer.RotatePlayers();
        for (int r = 1; r <= test.rounds; ++r)
            for (int x = 1; x <= test.players; ++x) {
                int times = 0;
                for (int c = 1; c <= plan.CourtCount(); ++c)
                    for (int p = 1; p <= 4; ++p)
                        times += plan.GetSlot(r, c, p) == x;
                EXPECT_LE(times, 1) << "player " << x << " in round " << r;
            }
        for (int x = 1; x <= test.players; ++x) {
            EXPECT_EQ(RoundsInGrid(plan, x), test.target) << "player " << x;
            EXPECT_EQ(mixer.RoundsPlayed(x), test.target) << "player " << x;
        }
    }
}

// A short player is counted only when placed: by a free slot, by taking the
// place of a player who moves to one, or not at all.
TEST(Mixer, ShortPlayerCountedOnlyWhenPlaced) {
    Matches plan;
    Shape(plan, 5, "SS", 2);
    Mixer mixer(plan, nullptr);
    ASSERT_EQ(mixer.Start(1), 0);
    // Round 1: 1-2 and 3-4; round 2: 1-5 and 2 alone.
    mixer.PlaceInSlot({1, 1, 1}, 1);
    mixer.PlaceInSlot({1, 1, 3}, 2);
    mixer.PlaceInSlot({1, 2, 1}, 3);
    mixer.PlaceInSlot({1, 2, 3}, 4);
    mixer.PlaceInSlot({2, 1, 1}, 1);
    mixer.PlaceInSlot({2, 1, 3}, 5);
    mixer.PlaceInSlot({2, 2, 1}, 2);
    // 5 has no free slot of its own; 3 moves beside 2 and 5 takes its place.
    EXPECT_TRUE(mixer.PlaceShortPlayer(5));
    EXPECT_EQ(mixer.RoundsPlayed(5), 1);
    EXPECT_EQ(Grid(plan), (std::vector<int>{1, 0, 2, 0, 4, 0, 5, 0, 1, 0, 5, 0, 2, 0, 3, 0}));
    // Nobody can make room for 4 in round 2 any more.
    EXPECT_FALSE(mixer.PlaceShortPlayer(4));
    EXPECT_EQ(mixer.RoundsPlayed(4), 0);
    EXPECT_EQ(Grid(plan), (std::vector<int>{1, 0, 2, 0, 4, 0, 5, 0, 1, 0, 5, 0, 2, 0, 3, 0}));
}

// Boxes with empty positions: no penalty is read for the empty ones, and
// only full boxes get their partners chosen.
TEST(Mixer, EmptyPositionsCarryNoPenaltyAndKeepTheirPlace) {
    Matches plan;
    Shape(plan, 7, "DD", 1, "MF");
    Mixer mixer(plan, nullptr);
    ASSERT_EQ(mixer.Start(1), 0);
    const int box1[4] = {1, 3, 2, 0}; // two men against a woman
    const int box2[4] = {4, 0, 6, 0}; // a singles match on a doubles court
    for (int p = 1; p <= 4; ++p) {
        if (box1[p - 1] != 0) mixer.PlaceInSlot({1, 1, p}, box1[p - 1]);
        if (box2[p - 1] != 0) mixer.PlaceInSlot({1, 2, p}, box2[p - 1]);
    }
    EXPECT_EQ(mixer.BoxRepairPenalty(1, 2), 0);
    EXPECT_EQ(mixer.BoxRepairPenalty(1, 1), 20); // two men and a woman
    ASSERT_EQ(mixer.AssignPartners(), 0);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(plan.GetSlot(1, 1, p), box1[p - 1]);
        EXPECT_EQ(plan.GetSlot(1, 2, p), box2[p - 1]);
    }
}

} // namespace

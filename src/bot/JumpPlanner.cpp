#include "bot/JumpPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace hopscape {

namespace {

constexpr float DT = BotForecast::STEP;
constexpr int STEPS = BotForecast::STEPS;

// What the planner weighs, in points.
constexpr float HIT = -10000;          // a creep's side: the round is over
constexpr float HIT_LATER_EASES = 60;  // per frame: a hit far ahead may still be planned around
constexpr float GRAZE = -20;           // per frame this close to a creep's side
constexpr float GRAZE_MARGIN = 0.15f;  // world units around the goat counted as too close
constexpr float STOMP = 25;
constexpr float STOMP_MARGIN = 0.15f;  // world units of overlap a planned stomp needs: no heads grazed
// Pickups are taken on the way: worth more than a hop, less than the air jump (the gem), never a
// stomp or a graze.
constexpr float GEM = 2;
constexpr float PRIZE = 3.5f;          // the mystery box
constexpr float GROUND_PRESS = -1;
constexpr float AIR_PRESS = -4;        // the air jump is the way out of trouble: kept if it can be
constexpr float STRANDED = -6;         // in the air at the end with no jump left
constexpr float LATER_PRESS = 0.02f;   // per frame of delay: between equals, wait and see (less than a press costs)
constexpr float SNAP_DOWN = 0.25f;     // a floor falling away by less under a running goat is followed
constexpr float STEP_UP = 0.15f;       // and one rising by less (the ramp) is climbed

// When the first press may come (frames from now), how long each press is held (frames: a hop,
// a middle jump, a full one) and when after it the air jump may follow.
constexpr std::array FIRST_PRESS{0, 2, 4, 7, 11, 16, 22, 30};
constexpr std::array FIRST_HOLD{2, 8, 24};
constexpr std::array SECOND_PRESS_AFTER{6, 10, 15, 21, 28, 36};
constexpr std::array SECOND_HOLD{2, 20};

bool Overlap(const Bounds2D& a, const Bounds2D& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}
Bounds2D At(const Bounds2D& box, float x, float y) { return {{box.Min.x + x, box.Min.y + y}, {box.Max.x + x, box.Max.y + y}}; }
Bounds2D Grown(const Bounds2D& box, float by) { return {{box.Min.x - by, box.Min.y - by}, {box.Max.x + by, box.Max.y + by}}; }
bool Inside(const Bounds2D& box, float x, float y) { return box.Min.x < x && x < box.Max.x && box.Min.y < y && y < box.Max.y; }

}  // namespace

JumpFeel JumpFeel::From(const content::GoatTuning& t) {
  JumpFeel feel;
  feel.Gravity = t.Gravity;
  feel.FallMultiplier = t.FallMultiplier;
  feel.MaxFallSpeed = t.MaxFallSpeed;
  feel.JumpSpeed = std::sqrt(2 * std::max(t.JumpHeight, 0.0f) * std::abs(t.Gravity));
  const float air = t.AirJumpHeight > 0 ? t.AirJumpHeight : t.JumpHeight;
  feel.AirJumpSpeed = std::sqrt(2 * std::max(air, 0.0f) * std::abs(t.Gravity));
  feel.ReleaseSpeedFactor = std::clamp(t.ReleaseSpeedFactor, 0.0f, 1.0f);
  feel.MinimumPressTime = t.MinimumPressTime;
  feel.JumpMinimumAirTime = t.JumpMinimumAirTime;
  feel.StompBounce = t.StompKnockback;
  feel.NumberOfJumps = std::max(t.NumberOfJumps, 1);
  return feel;
}

JumpPlanner::JumpPlanner(const BotStage& stage, const GoatShape& goat, const JumpFeel& feel)
    : _stage(stage), _goat(goat), _feel(feel) {
  const auto fall = [](float ay) { return Fall{ay * DT, 0.5f * ay * DT * DT}; };
  _rising = fall(_feel.Gravity * 1.0f);
  _falling = fall(_feel.Gravity * _feel.FallMultiplier);
}

struct JumpPlanner::Sim {
  GoatMotion M;
  float PressAge = 1e9f;
  bool Jumping = false;
  bool CutPending = false;
  bool Held = false;
  bool Dead = false;
  float Value = 0;
  std::array<short, 8> Gone{};  // creeps stomped out in this line
  int GoneCount = 0;
  std::uint32_t Taken = 0;       // pickups taken in this line, one bit each

  bool IsGone(short creep) const { return std::find(Gone.begin(), Gone.begin() + GoneCount, creep) != Gone.begin() + GoneCount; }
};

[[gnu::always_inline]] inline void JumpPlanner::Step(Sim& s, const BotForecast& f, int step, bool press, bool release) const {
  if (s.Dead) return;
  GoatMotion& m = s.M;
  const float halfHeight = 0.5f * _goat.BodySize.y;

  // The button, as the goat's jump reads it.
  if (press) {
    s.Held = true;
    const int airJumps = std::min(m.JumpsLeft, _feel.NumberOfJumps - 1);
    if (m.Grounded || (airJumps > 0 && m.Airborne >= _feel.JumpMinimumAirTime)) {
      s.Value += m.Grounded ? GROUND_PRESS : AIR_PRESS;
      m.Vy = m.Grounded ? _feel.JumpSpeed : _feel.AirJumpSpeed;
      m.JumpsLeft = m.Grounded ? _feel.NumberOfJumps - 1 : airJumps - 1;
      m.Grounded = false;
      m.Airborne = 0;
      s.Jumping = true;
      s.CutPending = false;
      s.PressAge = 0;
    }
  }
  const auto cut = [&] {
    s.CutPending = false;
    if (m.Vy > 0) m.Vy *= _feel.ReleaseSpeedFactor;
  };
  if (release && s.Held) {
    s.Held = false;
    if (s.Jumping) {
      if (s.PressAge < _feel.MinimumPressTime) s.CutPending = true;
      else cut();
    }
  }
  if (s.CutPending && s.PressAge >= _feel.MinimumPressTime) cut();

  // The move, integrated as the controller does.
  const Fall& g = m.Vy < 0 ? _falling : _rising;
  float dy = m.Vy * DT + g.Drop;
  m.Vy += g.SpeedGain;
  if (m.Vy < -_feel.MaxFallSpeed) m.Vy = -_feel.MaxFallSpeed, dy = std::max(dy, -_feel.MaxFallSpeed * DT);
  const float lastY = m.Y;
  const float lastBottom = m.Y - halfHeight;
  m.Y += dy;
  if (m.Vy <= 0) {
    const float floor = f.GoatFloor(step, lastBottom + (m.Grounded ? STEP_UP : 0.01f));
    const float bottom = m.Y - halfHeight;
    if (bottom <= floor || (m.Grounded && bottom - floor < SNAP_DOWN)) {
      m.Y = floor + halfHeight;
      m.Vy = 0;
      if (!m.Grounded) m.JumpsLeft = _feel.NumberOfJumps, s.Jumping = false, s.CutPending = false;
      m.Grounded = true;
    } else if (m.Grounded) {
      m.Grounded = false;  // ran off an edge: the ground jump is gone
      m.JumpsLeft = std::min(m.JumpsLeft, _feel.NumberOfJumps - 1);
      m.Airborne = 0;
    }
  }
  s.PressAge += DT;
  if (!m.Grounded) m.Airborne += DT;

  const float x = f.GoatX(step);
  if (Inside(f.PickupSpan(), x, m.Y)) {
    for (int k = 0; k < f.PickupCount(); ++k) {
      const std::uint32_t bit = std::uint32_t{1} << k;
      if ((s.Taken & bit) != 0 || !Inside(f.PickupReach(k), x, m.Y)) continue;
      s.Taken |= bit;
      s.Value += f.PickupIsPrize(k) ? PRIZE : GEM;
    }
  }

  // Heads first, as the game checks them, then sides.
  const BotForecast::CreepBoxes* begin = f.NearBegin(step);
  const BotForecast::CreepBoxes* end = f.NearEnd(step);
  if (m.Vy <= 0 && Overlap(At(_goat.Feet, x, m.Y), f.HeadSpan(step))) {
    const Bounds2D feet = At(_goat.Feet, x, m.Y);
    // The game's rule: the head's top no higher than the goat's body box was low last frame.
    const float threshold = lastY - 0.5f * (_goat.Defense.Max.y - _goat.Defense.Min.y) - STOMP_MARGIN * 0.5f;
    const Bounds2D sure{{feet.Min.x + STOMP_MARGIN, feet.Min.y}, {feet.Max.x - STOMP_MARGIN, feet.Max.y}};
    const BotForecast::CreepBoxes* best = nullptr;
    for (const auto* c = begin; c != end; ++c) {
      if (!c->Stompable || c->Vulnerable.Max.y > threshold || !Overlap(sure, c->Vulnerable) || s.IsGone(c->Creep)) continue;
      if (best == nullptr || c->Vulnerable.Max.y >= best->Vulnerable.Max.y) best = c;
    }
    if (best != nullptr) {
      s.Value += STOMP;
      m.Y = best->Vulnerable.Max.y + halfHeight;
      m.Vy = _feel.StompBounce;
      if (_feel.NumberOfJumps >= 2) m.JumpsLeft = std::max(m.JumpsLeft, 1);
      m.Grounded = false;
      s.Jumping = true;
      s.PressAge = 0;
      if (best->DiesOnStomp && s.GoneCount < static_cast<int>(s.Gone.size())) s.Gone[static_cast<std::size_t>(s.GoneCount++)] = best->Creep;
    }
  }
  const Bounds2D body = At(_goat.Defense, x, m.Y);
  const Bounds2D near = Grown(body, GRAZE_MARGIN);
  if (!Overlap(near, f.AttackSpan(step))) return;
  for (const auto* c = begin; c != end; ++c) {
    if (!Overlap(near, c->Attack) || s.IsGone(c->Creep)) continue;
    if (Overlap(body, c->Attack)) {
      s.Dead = true;
      s.Value += HIT + HIT_LATER_EASES * static_cast<float>(step);
      return;
    }
    s.Value += GRAZE;
  }
}

[[gnu::always_inline]] inline bool JumpPlanner::SameCourse(const Sim& a, const Sim& b) {
  // On the ground with no press pending, the goat's future depends on its height alone (and on
  // which creeps it has already stomped out).
  return !a.Dead && !b.Dead && a.M.Grounded && b.M.Grounded && a.M.Y == b.M.Y && a.M.Vy == b.M.Vy &&
         a.M.JumpsLeft == b.M.JumpsLeft && !a.Held && !b.Held && !a.Jumping && !b.Jumping && !a.CutPending &&
         !b.CutPending && a.Taken == b.Taken && a.GoneCount == b.GoneCount && std::equal(a.Gone.begin(), a.Gone.begin() + a.GoneCount, b.Gone.begin());
}

float JumpPlanner::Finish(const Sim& s) const {
  float value = s.Value;
  if (!s.Dead && !s.M.Grounded && s.M.JumpsLeft == 0) value += STRANDED;
  return value;
}

float JumpPlanner::Evaluate(const GoatMotion& now, const BotForecast& f, const JumpPlan& plan) const {
  Sim s;
  s.M = now;
  for (int i = 0; i < STEPS; ++i) {
    const bool press = i == plan.FirstPress || i == plan.SecondPress;
    const bool release = (plan.FirstPress >= 0 && i == plan.FirstPress + plan.FirstHold) ||
                         (plan.SecondPress >= 0 && i == plan.SecondPress + plan.SecondHold);
    Step(s, f, i, press, release);
  }
  return Finish(s);
}

bool JumpPlanner::Calm(const GoatMotion& now, const BotForecast& f) const {
  Sim s;
  s.M = now;
  for (int i = 0; i < STEPS && !s.Dead; ++i) {
    Step(s, f, i, false, false);
    if (s.Value < 0) return false;
  }
  return true;
}

JumpChoice JumpPlanner::Choose(const GoatMotion& now, const BotForecast& f) const {
  // Every plan shares its frames up to its first press with the plan that never presses, and up
  // to its second with its one-press parent: each line starts from the state its parent saved.
  // A line whose goat is back on the ground where the plain line's goat is, with nothing pending,
  // runs on exactly as that one does from there: its value is known without running it.
  std::array<Sim, STEPS + 1> plain{};  // before each frame
  plain[0].M = now;
  for (int i = 0; i < STEPS; ++i) {
    plain[static_cast<std::size_t>(i) + 1] = plain[static_cast<std::size_t>(i)];
    Step(plain[static_cast<std::size_t>(i) + 1], f, i, false, false);
  }
  const float plainEnd = Finish(plain[STEPS]);
  // Whether `line`, just stepped through frame `i`, is back on the plain line's course, and what
  // it is then worth in the end.
  const auto rejoins = [&](const Sim& line, int i) { return SameCourse(line, plain[static_cast<std::size_t>(i) + 1]); };
  const auto valueFrom = [&](const Sim& line, int i) { return plainEnd - plain[static_cast<std::size_t>(i) + 1].Value + line.Value; };

  // Past its presses a line only loses points, except by stomps and pickups: what they can still
  // bring from each frame on bounds what any line can end with. A line that cannot beat the best plan of its
  // kind even so is dropped, and so are the air jumps that would branch off it later.
  float pickupRoom = 0;
  for (int k = 0; k < f.PickupCount(); ++k) pickupRoom += f.PickupIsPrize(k) ? PRIZE : GEM;
  std::array<float, STEPS + 1> stompRoom{};
  stompRoom[STEPS] = pickupRoom;
  {
    // Stomps come at least a bounce apart (the quickest: cut short by a release at once), and a
    // creep that dies of one is stomped once.
    const float fastestBounce = _feel.StompBounce * _feel.ReleaseSpeedFactor;
    const int gap = std::max(1, static_cast<int>(fastestBounce / (std::abs(_feel.Gravity) * DT)));
    int firstHead = -1, lastHead = -1;
    std::array<std::uint64_t, 4> heads{};  // creeps with a head to land on, from frame i on
    int distinct = 0;
    bool again = false;  // one of them takes more than one stomp (or is out of the count)
    for (int i = STEPS - 1; i >= 0; --i) {
      for (const auto* c = f.NearBegin(i); c != f.NearEnd(i); ++c) {
        if (!c->Stompable) continue;
        firstHead = i;
        if (lastHead < 0) lastHead = i;
        const auto index = static_cast<std::size_t>(c->Creep);
        if (!c->DiesOnStomp || index >= 64 * heads.size()) {
          again = true;
        } else if ((heads[index / 64] >> (index % 64) & 1u) == 0) {
          heads[index / 64] |= std::uint64_t{1} << (index % 64);
          ++distinct;
        }
      }
      const int spaced = firstHead < 0 ? 0 : 1 + (lastHead - firstHead) / gap;
      stompRoom[static_cast<std::size_t>(i)] = STOMP * static_cast<float>(again ? spaced : std::min(spaced, distinct)) + pickupRoom;
    }
  }

  JumpChoice choice;
  choice.Value = plainEnd;
  float bestLater = choice.Value;  // best plan that does not press in this frame
  float bestNow = -1e30f;
  JumpPlan planNow, planLater;
  float laterValue = bestLater;  // the later plan's own value, without the bonus for waiting
  // Whether a line of the plans first pressing at `press`, worth `value` before frame `i`, can no
  // longer come out best: it would have to beat `bar` (the best plan of its kind so far) even with
  // `bonus` (for waiting) and every stomp still to come.
  struct Bar {
    const float* Best;
    float Bonus;
  };
  const auto barFor = [&](int press) {
    return press == 0 ? Bar{&bestNow, 0.0f} : Bar{&bestLater, LATER_PRESS * static_cast<float>(press)};
  };
  const bool drop = _dropHopeless;
  const auto hopeless = [&](const Bar& bar, float value, int i) {
    return drop && value + stompRoom[static_cast<std::size_t>(i)] + bar.Bonus < *bar.Best;
  };
  const auto consider = [&](const JumpPlan& plan, float value) {
    if (plan.FirstPress == 0) {
      if (value > bestNow) bestNow = value, planNow = plan;
    } else if (const float later = value + LATER_PRESS * static_cast<float>(plan.FirstPress); later > bestLater) {
      bestLater = later, planLater = plan, laterValue = value;
    }
  };

  for (const int press : FIRST_PRESS) {
    if (plain[static_cast<std::size_t>(press)].Dead) break;  // already hit before this press: later ones are too
    const Bar bar = barFor(press);
    for (const int hold : FIRST_HOLD) {
      Sim line = plain[static_cast<std::size_t>(press)];
      // The line's state at each frame an air jump may follow it (after its release), in order.
      std::array<Sim, SECOND_PRESS_AFTER.size()> atSecond{};
      std::array<bool, SECOND_PRESS_AFTER.size()> saved{};
      std::size_t nextSave = 0;
      while (nextSave < SECOND_PRESS_AFTER.size() && SECOND_PRESS_AFTER[nextSave] <= hold) ++nextSave;
      const auto saveAt = [&](std::size_t k) { return press + SECOND_PRESS_AFTER[k]; };
      int i = press;
      bool dropped = false;
      for (; i < STEPS && !line.Dead; ++i) {
        if (nextSave < SECOND_PRESS_AFTER.size() && i == saveAt(nextSave)) atSecond[nextSave] = line, saved[nextSave++] = true;
        Step(line, f, i, i == press, i == press + hold);
        if (rejoins(line, i)) break;
        if (hopeless(bar, line.Value, i + 1)) {
          dropped = true;
          break;
        }
      }
      // A dropped line is not considered, nor are the air jumps it would have gone on to.
      if (!dropped && i < STEPS && !line.Dead) {
        // Its later states are the plain line's, worth what this line gained on the way.
        const float gained = line.Value - plain[static_cast<std::size_t>(i) + 1].Value;
        for (std::size_t k = nextSave; k < SECOND_PRESS_AFTER.size(); ++k) {
          const auto j = static_cast<std::size_t>(saveAt(k));
          if (j >= STEPS || plain[j].Dead) break;
          atSecond[k] = plain[j];
          atSecond[k].Value += gained;
          saved[k] = true;
        }
        consider({press, hold}, valueFrom(line, i));
      } else if (!dropped) {
        consider({press, hold}, Finish(line));
      }
      for (std::size_t k = 0; k < SECOND_PRESS_AFTER.size(); ++k) {
        if (!saved[k] || atSecond[k].Dead || atSecond[k].M.Grounded || atSecond[k].M.JumpsLeft == 0) continue;
        const int second = press + SECOND_PRESS_AFTER[k];
        if (hopeless(bar, atSecond[k].Value, second)) continue;
        // The air jump's holds run side by side, frame by frame: each frame's steps of the two
        // lines do not wait on each other. Each line stops as it would alone; they are
        // considered in their order once both are done.
        constexpr std::size_t AIR_HOLDS = SECOND_HOLD.size();
        std::array<Sim, AIR_HOLDS> air;
        air.fill(atSecond[k]);
        std::array<float, AIR_HOLDS> value{};
        std::array<bool, AIR_HOLDS> flying, lost{};
        flying.fill(true);
        std::size_t left = AIR_HOLDS;
        for (int a = second; a < STEPS && left > 0; ++a) {
          for (std::size_t g = 0; g < AIR_HOLDS; ++g) {
            if (!flying[g]) continue;
            Sim& jump = air[g];
            Step(jump, f, a, a == second, a == second + SECOND_HOLD[g]);
            if (rejoins(jump, a)) value[g] = valueFrom(jump, a);
            else if (hopeless(bar, jump.Value, a + 1)) lost[g] = true;
            else if (jump.Dead) value[g] = Finish(jump);
            else continue;
            flying[g] = false;
            --left;
          }
        }
        for (std::size_t g = 0; g < AIR_HOLDS; ++g) {
          if (flying[g]) value[g] = Finish(air[g]);  // ran to the end
          if (!lost[g]) consider({press, hold, second, SECOND_HOLD[g]}, value[g]);
        }
      }
    }
  }
  if (bestNow > bestLater) {
    choice.Press = true;
    choice.HoldFrames = planNow.FirstHold;
    choice.Value = bestNow;
    choice.Best = planNow;
    choice.BestValue = bestNow;
  } else {
    choice.Value = bestLater;
    choice.Best = planLater;
    choice.BestValue = laterValue;
  }
  return choice;
}

}  // namespace hopscape

#pragma once
// The sequence player's play state and timing: the play parameters, the
// mapping of one play position onto two neighbouring images and a blend
// share, and the tick that advances the position with elapsed time. Plain
// value types without widgets, so the rules can be checked on their own.

#include <QString>

struct SPlayParam
{
    enum EPlayMode : int { ePM_PINGPONG = 0, ePM_FORWARD = 1, ePM_BACKWARD = 2, ePM_NONE = 3 };

    static constexpr float fREFRESH_INTERVAL = 10.0f; // timer interval, ms
    static constexpr float fIMAGE_INTERVAL = 50.0f;   // tick time between two large renders, ms
    static constexpr float fDEFAULT_WEIGHT_BLEND_REL = 0.75f;
    static constexpr float fSPEED_MIN = 0.2f;
    static constexpr float fSPEED_MAX = 500.0f;
    static constexpr EPlayMode eDEFAULT_MODE = ePM_PINGPONG;
    static constexpr bool bDEFAULT_IMAGE_BLEND = true;

    EPlayMode ePlayMode = ePM_NONE;
    bool bImageBlend = false;
    float fSpeed = 0.0f;        // images per second
    float fDirection = 0.0f;    // +1, -1 or 0
    float fSequencePos = 0.0f;  // 0 first image .. 1 last image
    float fWeightBlend = 0.0f;
    float fSpeedMin = fSPEED_MIN;
    float fSpeedMax = fSPEED_MAX;
    float fSpeedDefault = 0.0f;

    SPlayParam() { Reset(); }

    void Reset();
    void SetDefault();
    bool IsDefault() const;
    void SetPlayMode(EPlayMode mode);
    // Adapts the speed range and the default speed to a series of n images.
    void Init(int n);
    float SpeedToPercent(float speed) const;
    float PercentToSpeed(float percent) const;

    static QString ToString(EPlayMode mode);
    static EPlayMode FromString(const QString &text);
};

struct SSequenceMetric
{
    unsigned int uiImageIdx = 0;
    unsigned int uiNextImageIdx = 0;
    float fBlendRel = 0.0f;  // share of the second image
    float fPosPerMs = 0.0f;  // position change per millisecond at speed 1
    unsigned int uiStepCount = 0;
    // The image count given to Init; the indices are clamped below it.
    unsigned int uiImageCount = 0;

    SSequenceMetric() { Reset(); }

    void Reset();
    void Init(int n);
    void SetImageIdx(unsigned int i);
    void Update(float pos);
    bool IsIdxValid(unsigned int i) const { return i < uiImageCount; }
    bool IsValid() const
    {
        return uiImageIdx < uiNextImageIdx && IsIdxValid(uiImageIdx) && IsIdxValid(uiNextImageIdx);
    }
};

// The timing state that the player's timer drives.
struct SPlayClock
{
    bool bPlaying = false;
    float fImageTime = 0.0f; // tick time since the large image was last rendered

    // One tick of dt milliseconds: moves the play position when playing and
    // not held by a drag; returns true when the large image is due.
    bool Tick(float dt, bool dragging, SPlayParam &param, const SSequenceMetric &metric);
};

#pragma once

// While one lives, the reads of the calling thread on a server see the books as
// they were at one moment, so a page's or a report's figures agree with each
// other although another counter commits meanwhile. Nothing may be written
// while it lives. A file has one writer: nothing to do there. Guards nest.
class TReadSnapshot {
public:
    TReadSnapshot();
    ~TReadSnapshot();
    TReadSnapshot(const TReadSnapshot &) = delete;
    TReadSnapshot &operator=(const TReadSnapshot &) = delete;

private:
    bool began_ = false;
};

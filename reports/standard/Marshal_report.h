#pragma once

// The end-of-reading report marshaller.
class Marshal_report {
public:
    Marshal_report() = delete;

    // Columns of the message-count tables: the levels present, the label and the overall column.
    static int& getNumErrCols();
};

/*
 * Feeds each step's record, in order, to one SHA-256 and returns its hex; an empty profile gives
 * the hash of no bytes.
 */
#include "ProfileDigest.h"

#include <QCryptographicHash>

std::string ProfileDigest(std::span<const ProfileStep> steps)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const ProfileStep& step : steps) {
        const auto record = RecordOfStep(step);
        hash.addData(QByteArrayView(record.data(), static_cast<qsizetype>(record.size())));
    }
    return hash.result().toHex().toStdString();
}

// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a picture once, bounded, to know that it is one.
#include "platform/widgets/PictureCheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace tuvo::widgets {
namespace {

constexpr int kMostSide = 4096;        // pixels: a cover thumbnail is 500
constexpr int kMostAllocationMb = 64;  // what the decoder may allocate

}  // namespace

bool decodesAsPicture(const std::string& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kMostAllocationMb);
  const QByteArray format = reader.format();
  if (format != "jpeg" && format != "png") return false;
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMostSide || size.height() > kMostSide) return false;
  return !reader.read().isNull();
}

}  // namespace tuvo::widgets

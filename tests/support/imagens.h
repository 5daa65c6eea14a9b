#pragma once
// Small pictures for the tests of images: a plain colour as BMP or JPEG bytes, written to a
// folder, and a loose comparison that stands JPEG's losses.

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace imagens {

inline QImage Lisa(const QColor& cor, int largura = 24, int altura = 16)
{
    QImage i(largura, altura, QImage::Format_RGB32);
    i.fill(cor);
    return i;
}

inline QByteArray Codifica(const QImage& i, const char* formato)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    i.save(&buffer, formato, 90);
    return bytes;
}
inline QByteArray Bmp(const QImage& i)
{
    return Codifica(i, "BMP");
}
inline QByteArray Jpeg(const QImage& i)
{
    return Codifica(i, "JPEG");
}

// The bytes as a file of that name in the folder; its path.
inline QString Grava(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes)
{
    const QString caminho = QDir(pasta.path()).filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QString();
    return caminho;
}

// Both pictures hold about the same colour at their centres (and neither is null).
inline bool Parecida(const QImage& a, const QImage& b, int tolerancia = 24)
{
    if (a.isNull() || b.isNull())
        return false;
    const QColor x = a.pixelColor(a.width() / 2, a.height() / 2), y = b.pixelColor(b.width() / 2, b.height() / 2);
    return qAbs(x.red() - y.red()) <= tolerancia && qAbs(x.green() - y.green()) <= tolerancia &&
           qAbs(x.blue() - y.blue()) <= tolerancia;
}

}  // namespace imagens

#pragma once
// Finding a product by a few keys: part of its number or of its name, in any
// case, full-width or half-width alike. The products and their stock are read
// once (Load) and searched in memory, so a keystroke costs no read.

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

struct ProductHit {
    int index = 0;
    QString serial;
    QString name;
    QString type;
    double price = 0;
    int stock = 0;
};

class TProductSearch {
public:
    // The form texts are compared in: full-width letters and digits as
    // half-width, any case as one.
    static QString Key(const QString &text);

    // Reads every product and its stock as of the day; false (said with the
    // failure message) when the books cannot be read, the last list kept.
    bool Load(const QDate &asOf, const QString &failureMessage);
    bool Loaded() const { return loaded_; }
    void Forget() { loaded_ = false; }

    // The products whose number or name holds the typed text: the number
    // itself first, then numbers that begin with it, then the rest, each by
    // number; at most limit of them. Nothing for an empty text.
    QVector<ProductHit> Find(const QString &typed, int limit = 50) const;
    // The one product whose number is the typed text in any case or width;
    // 0 when there is none, or more than one (then only the exact number names one).
    int ExactNumber(const QString &typed) const;
    // More than one product has this name and model.
    bool ModelShared(const QString &name, const QString &type) const;

    // A product's model as lists show it: with its number where another
    // product has the same name and model, so the two are told apart.
    static QString ModelCaption(const QString &type, const QString &serial, bool shared);
    static QString ModelKey(const QString &name, const QString &type);
    // The ModelKeys more than one product has (of those that share a name with
    // the products listed, when some are); false (said) when the books cannot be read.
    static bool ReadSharedModels(QSet<QString> &shared, const QString &failureMessage, const QList<int> &among = {});

private:
    struct Entry {
        ProductHit hit;
        QString serialKey;
        QString nameKey;
    };
    QVector<Entry> entries_;   // by number
    QHash<QString, int> models_;   // name + model: how many products
    bool loaded_ = false;
};

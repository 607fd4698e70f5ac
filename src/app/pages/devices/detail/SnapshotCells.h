#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QtQmlIntegration>

class KeyedRowModel;

// A snapshot table's rows as a table, one cell per column, for a view that
// creates one lean item per shown cell. It reads the rows' model (role
// "cells": texts in column order, "stateRole") and passes on its inserts,
// moves, removals and changes as they come, so a poll keeps the view's cells
// and scroll position as the rows' list does.
class SnapshotCells : public QAbstractTableModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Zellen kommen vom Seitenmodell.")

public:
    // What a cell shows beside its text: the row's icon, the state's pill, nothing.
    enum class Kind { Plain, Name, State };
    Q_ENUM(Kind)
    enum Role { HeadRole = Qt::UserRole + 1, KindRole, StateRole };

    explicit SnapshotCells(KeyedRowModel *rows, QObject *parent = nullptr);

    // The heads name the cells for assistive technology; a change of them
    // resets the table.
    void setColumns(const QStringList &heads, int nameColumn, int statusColumn);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    KeyedRowModel *m_rows;
    QStringList m_heads;
    int m_nameColumn = -1;
    int m_statusColumn = -1;
};

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>QObject</name>
    <message>
        <source>K0001_Username</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>K0009_Save</source>
        <translation>Save</translation>
    </message>
</context>
</TS>
